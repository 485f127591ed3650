/*
 * Turns short calls into scene objects: each helper fills an ObjectTemplate, instantiates it and
 * returns the object so that the caller can adjust it further. Most go through Build, which places
 * the object relative to its parent; the camera and the controllers are instantiated directly and
 * take no parent. Only buttons and panels get a collider, so pictures, texts and groups let taps
 * through.
 */
#include "scenes/screen_parts.h"

#include "flow/back_button.h"
#include "flow/camera_script.h"

namespace sp {
namespace {

// Positions are the template's own: relative to `parent` when there is one.
ObjectRef Build(const ObjectTemplate& tpl, ObjectRef parent) {
  // Setting localPosition afterwards is what makes the place relative: a control at z -0.1 on a
  // panel at z -1 ends up at -1.1, in front of it.
  ObjectRef made = Instantiate(tpl, tpl.position, 0, parent);
  made->localPosition = tpl.position;
  return made;
}

}  // namespace

// The invisible "Rink" is made first because CameraScript needs a reference to it; its size is the
// area to be fitted.
ObjectRef AddScreenCamera() {
  ObjectTemplate field{.name = "Rink", .position = {0, 0, kBackgroundZ}};
  field.look = Look{.visible = false, .size = {kFieldWidth, kScreenHeight}};
  const ObjectRef rink = Instantiate(field);
  ObjectTemplate camera{.name = "Main Camera", .tag = "MainCamera", .position = {0, 0, -10}};
  camera.With<Camera>().With<CameraScript>([rink](CameraScript& fit) { fit.rink = rink; });
  return Instantiate(camera);
}

ObjectRef AddPicture(const std::string& name, const std::string& picture, Vec3 position, Vec2 size,
                     ObjectRef parent) {
  ObjectTemplate tpl{.name = name, .position = position};
  tpl.look = Look{.picture = picture, .size = size};
  return Build(tpl, parent);
}

ObjectRef AddText(const std::string& name, const std::string& text, Vec3 position, float size,
                  ObjectRef parent) {
  ObjectTemplate tpl{.name = name, .position = position};
  tpl.label = Label{.text = text, .size = size};
  return Build(tpl, parent);
}

ObjectRef AddButton(const std::string& name, const std::string& picture, Vec3 position, Vec2 size,
                    const std::string& caption, ObjectRef parent) {
  ObjectTemplate tpl{.name = name, .position = position};
  tpl.look = Look{.picture = picture, .size = size};
  tpl.collider = BoxCollider{.size = size};
  // Text scales with the button: 4.4 by 1.2 gives size 0.48 and a width limit of 3.74. Without a
  // caption there is no label at all, so a caller must set one before touching it.
  if (!caption.empty())
    tpl.label = Label{.text = caption, .size = size.y * 0.4f, .maxWidth = size.x * 0.85f};
  return Build(tpl, parent);
}

ObjectRef AddPanel(const std::string& name, Vec3 position, Vec2 size, bool shown,
                   ObjectRef parent) {
  ObjectTemplate tpl{.name = name, .active = shown, .position = position};
  tpl.look = Look{.picture = "panel", .size = size};
  tpl.collider = BoxCollider{.size = size};
  return Build(tpl, parent);
}

ObjectRef AddBackButton(const std::string& backTo) {
  ObjectRef back =
      AddButton(BackButton::kControlName, "button_back", {-7.6f, 4.2f, 0}, {2.2f, 1}, "Back");
  // AddButton gives no sound source, so the control gets its own here.
  back->sound = SoundSource{};
  auto button = std::make_unique<BackButton>();
  button->backTo = backTo;
  button->menuClickSfx = "tap";
  back->Attach(std::move(button));
  return back;
}

ObjectRef AddGroup(const std::string& name, Vec3 position, ObjectRef parent) {
  return Build(ObjectTemplate{.name = name, .position = position}, parent);
}

ObjectRef AddController(const std::string& name) {
  ObjectTemplate tpl{.name = name};
  tpl.sound = SoundSource{};
  return Instantiate(tpl);
}

}  // namespace sp
