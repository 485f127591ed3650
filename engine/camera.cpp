// Cameras, screen/world mapping and the pick ray.
#include "engine/runtime_state.h"

namespace sp {

void Camera::Fields(FieldVisitor& v) {
  v.Field("orthographicSize", orthographicSize);
  v.Field("layer", layer);
  v.Field("background", background);
}

// A null object, or one without a Camera, gives a default-constructed CameraView.
CameraView CameraViewOf(ObjectRef cameraObject) {
  GameObject* o = cameraObject.get();
  Camera* c = o ? o->GetComponent<Camera>() : nullptr;
  if (!c) return {};
  return {o->Position(), c->orthographicSize, c->layer};
}

// Both walk the objects in place: a pick happens every frame while a finger
// moves, and a steady frame allocates nothing.
CameraView MainCameraView() {
  // The first match in the runtime's order wins when several active objects carry the tag and a
  // Camera.
  for (GameObject* o : State().order)
    if (!o->PendingDestroy() && o->tag == "MainCamera" && o->ActiveInHierarchy() &&
        o->GetComponent<Camera>())
      return CameraViewOf(o->self());
  return {};
}

// Screen y grows downwards and world y upwards, hence the flipped sign. On a 1280x720 screen with
// orthographicSize 5 and the camera at the origin, halfW is about 8.89, so pixel (0, 0) maps to
// (-8.89, 5) and (640, 360) to (0, 0).
Vec3 ScreenToWorld(Vec2 screen, const CameraView& view) {
  const float w = static_cast<float>(ScreenWidth()), h = static_cast<float>(ScreenHeight());
  const float halfH = view.orthographicSize, halfW = halfH * w / h;
  return {view.position.x + (screen.x / w * 2 - 1) * halfW,
          view.position.y + (1 - screen.y / h * 2) * halfH, 0};
}

// The inverse of ScreenToWorld for the same view and screen size; the world z is ignored.
Vec2 WorldToScreen(Vec3 world, const CameraView& view) {
  const float w = static_cast<float>(ScreenWidth()), h = static_cast<float>(ScreenHeight());
  const float halfH = view.orthographicSize, halfW = halfH * w / h;
  return {((world.x - view.position.x) / halfW + 1) / 2 * w,
          (1 - (world.y - view.position.y) / halfH) / 2 * h};
}

ObjectRef Raycast(Vec2 screen, const CameraView& view) {
  if (State().input.owner.suspended) return {};
  const Vec3 p = ScreenToWorld(screen, view);
  ObjectRef best;
  float bestZ = 0;
  for (GameObject* object : State().order) {
    GameObject& o = *object;
    if (o.PendingDestroy() || o.layer != view.layer || !o.collider || !o.collider->enabled ||
        !o.ActiveInHierarchy())
      continue;
    const Vec3 pos = o.Position(), scale = o.WorldScale();
    const float cx = pos.x + o.collider->center.x * scale.x;
    const float cy = pos.y + o.collider->center.y * scale.y;
    // A mirrored object has a negative scale: abs keeps its half extents positive, while the
    // signed scale above moves the centre to the mirrored side. Rotation plays no part in the box.
    const float hw = std::abs(o.collider->size.x * scale.x) / 2;
    const float hh = std::abs(o.collider->size.y * scale.y) / 2;
    if (p.x < cx - hw || p.x > cx + hw || p.y < cy - hh || p.y > cy + hh) continue;
    if (!OnInputOverlay(o)) continue;
    // The smallest z wins, and on equal z the object later in the order replaces the earlier one.
    if (!best || pos.z <= bestZ) {
      best = o.self();
      bestZ = pos.z;
    }
  }
  return best;
}

ObjectRef Raycast(Vec2 screen) {
  return Raycast(screen, MainCameraView());
}

}  // namespace sp
