// Drawing order, placement and the drawing of looks and labels.
#include "platform/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>

namespace sp {
namespace {

constexpr float kExactSlack = 2.5f;  // pixels

Uint8 Byte(float v) {
  return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
}

SDL_Color ToSdl(Color c) {
  return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// One axis of a wrapped texture: where a band lands and where it is read from,
// as fractions of the picture.
struct Band {
  float dst, len, src;
};

float Fraction(float v) {
  return v - std::floor(v);
}

// Layer 0 through the main camera; layer 1, the ad canvas, through its own
// camera while that is active.
std::optional<CameraView> ViewOfLayer(int layer) {
  if (layer == 0) return MainCameraView();
  for (ObjectRef r : AllObjects()) {
    auto* c = r->GetComponent<Camera>();
    if (c && c->layer == layer && r->ActiveInHierarchy()) return CameraViewOf(r);
  }
  return std::nullopt;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::string artFolder)
    : renderer_(renderer), art_(renderer, std::move(artFolder)), text_(renderer) {}

template <class Visit>
void SceneRenderer::WalkLayers(const Visit& visit) {
  WalkLayer(0, MainCameraView(), visit);
  if (const auto canvas = ViewOfLayer(1)) WalkLayer(1, *canvas, visit);
}

template <class Visit>
void SceneRenderer::WalkLayer(int layer, const CameraView& view, const Visit& visit) {
  if (view.orthographicSize <= 0) return;
  order_.clear();
  for (ObjectRef r : AllObjects()) {
    GameObject* o = r.get();
    if (o->layer != layer) continue;
    const bool look = o->look && o->look->visible && o->look->color.a > 0;
    const bool label = o->label && o->label->visible && !o->label->text.empty();
    if ((look || label) && o->ActiveInHierarchy()) order_.emplace_back(o->Position().z, o);
  }
  std::stable_sort(order_.begin(), order_.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (auto& [z, o] : order_) visit(*o, view);
}

// The caches move on a frame; another output size changed every size: the
// pictures made go.
void SceneRenderer::NextFrame(const Letterbox& box) {
  if (box.width != outputWidth_ || box.height != outputHeight_) {
    outputWidth_ = box.width;
    outputHeight_ = box.height;
    art_.DropAll();
    text_.DropAll();
    scene_.clear();
  }
  if (ActiveSceneName() != scene_) {
    scene_ = ActiveSceneName();
    art_.NextScreen();
    text_.NextScreen();
  }
  art_.NextFrame();
  text_.NextFrame();
}

void SceneRenderer::Draw(const Letterbox& box) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  frame_.Clear(width, height);
  Record(box, frame_);
  frame_.DrawAll(renderer_);
}

bool SceneRenderer::Record(const Letterbox& box, DrawList& out) {
  NextFrame(box);
  out_ = &out;
  // Bars and the screen's background are opaque: filled without blending.
  const SDL_Rect output = out.Output();
  out.Fill({0, 0, static_cast<float>(output.w), static_cast<float>(output.h)}, {0, 0, 0, 255},
           SDL_BLENDMODE_NONE);
  Color background{0, 0, 0, 1};
  for (ObjectRef r : FindAllWithTag("MainCamera"))
    if (auto* c = r->GetComponent<Camera>()) {
      background = c->background;
      break;
    }
  const SDL_Color bg = ToSdl(background);
  out.Fill({box.x, box.y, box.width, box.height}, {bg.r, bg.g, bg.b, 255}, SDL_BLENDMODE_NONE);
  clip_ = {static_cast<int>(std::floor(box.x)), static_cast<int>(std::floor(box.y)),
           static_cast<int>(std::ceil(box.width)), static_cast<int>(std::ceil(box.height))};
  out.SetClip(&clip_);
  WalkLayers([&](GameObject& o, const CameraView& view) { DrawObject(o, view, box); });
  out.SetClip(nullptr);
  out_ = nullptr;
  return !art_.Missing();
}

void SceneRenderer::DrawObject(GameObject& o, const CameraView& view, const Letterbox& box) {
  const float ppu = box.height / (2 * view.orthographicSize);
  const Vec2 center = box.ToOutput(WorldToScreen(o.Position(), view));
  const Vec3 scale = o.WorldScale();
  if (o.look && o.look->visible && o.look->color.a > 0) {
    const Placement at = PlaceLook(o, view, box);
    if (at.rect.w >= 0.5f && at.rect.h >= 0.5f) DrawLook(*o.look, at);
  }
  if (o.label && o.label->visible && !o.label->text.empty())
    DrawLabel(*o.label, center, o.label->size * std::abs(scale.y) * ppu,
              o.label->maxWidth * std::abs(scale.x) * ppu, -o.WorldRotation());
}

SceneRenderer::Placement SceneRenderer::PlaceLook(const GameObject& o, const CameraView& view,
                                                  const Letterbox& box) {
  const float ppu = box.height / (2 * view.orthographicSize);
  const Vec2 center = box.ToOutput(WorldToScreen(o.Position(), view));
  const Vec3 scale = o.WorldScale();
  const float w = o.look->size.x * scale.x * ppu, h = o.look->size.y * scale.y * ppu;
  const int flip = (w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (h < 0 ? SDL_FLIP_VERTICAL : 0);
  const float aw = std::abs(w), ah = std::abs(h);
  return {{center.x - aw / 2, center.y - ah / 2, aw, ah},
          -o.WorldRotation(),
          static_cast<SDL_RendererFlip>(flip)};
}

std::optional<SDL_FRect> SceneRenderer::LookRect(const GameObject& o, const Letterbox& box) {
  const auto view = ViewOfLayer(o.layer);
  if (!o.look || !view || view->orthographicSize <= 0) return std::nullopt;
  return PlaceLook(o, *view, box).rect;
}

std::optional<SDL_FRect> SceneRenderer::LabelRect(const GameObject& o, const Letterbox& box) {
  const auto view = ViewOfLayer(o.layer);
  if (!o.label || !view || view->orthographicSize <= 0) return std::nullopt;
  const float ppu = box.height / (2 * view->orthographicSize);
  const Vec3 scale = o.WorldScale();
  int size = 0;
  const TextPicture* text = FitText(*o.label, o.label->size * std::abs(scale.y) * ppu,
                                    o.label->maxWidth * std::abs(scale.x) * ppu, size);
  if (!text) return std::nullopt;
  return TextRect(*o.label, box.ToOutput(WorldToScreen(o.Position(), *view)), *text, size);
}

void SceneRenderer::DrawLook(const Look& look, const Placement& at) {
  const SDL_Color color = ToSdl(look.color);
  if (look.picture.empty()) {  // a plain coloured box
    out_->Fill(at.rect, color, SDL_BLENDMODE_BLEND, at.angle);
    return;
  }
  const ArtTexture* picture =
      art_.Find(look.picture, look.index, static_cast<int>(std::lround(at.rect.w)),
                static_cast<int>(std::lround(at.rect.h)));
  if (!picture) {
    if (!art_.Missing()) DrawMissing(look.picture, at);  // not one still being made
    return;
  }
  const SDL_BlendMode blend =
      picture->opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  const bool offset = look.textureOffset.x != 0 || look.textureOffset.y != 0;
  const bool upright = at.angle == 0 && at.flip == SDL_FLIP_NONE;
  // A picture rasterised at the size it is drawn is copied pixel for pixel:
  // sharper, and much faster than a scaled copy in the software renderer.
  // Rounding up to whole pixels, and a size class's texture made a pixel
  // larger, leave it up to two and a half pixels larger than its box.
  const bool exact = std::abs(picture->width - at.rect.w) <= kExactSlack &&
                     std::abs(picture->height - at.rect.h) <= kExactSlack;
  if (offset && upright) {
    DrawWrapped(*picture, look.textureOffset, at.rect, color, blend);
  } else if (upright && exact) {
    const SDL_FRect dst{std::round(at.rect.x + (at.rect.w - picture->width) / 2),
                        std::round(at.rect.y + (at.rect.h - picture->height) / 2),
                        static_cast<float>(picture->width), static_cast<float>(picture->height)};
    out_->Copy(picture->texture, nullptr, dst, color, blend);
  } else {
    out_->Copy(picture->texture, nullptr, at.rect, color, blend, at.angle, nullptr, at.flip);
  }
}

// A picture whose file is missing or broken: a loud box with its id on it.
void SceneRenderer::DrawMissing(const std::string& id, const Placement& at) {
  out_->Fill(at.rect, {230, 30, 200, 255}, SDL_BLENDMODE_BLEND, at.angle);
  const int size = std::clamp(static_cast<int>(at.rect.h / 4), 10, 28);
  const TextPicture* text = text_.Find(id, size, Label::Align::Center);
  if (!text) return;
  const SDL_FRect rect{at.rect.x + (at.rect.w - text->width) / 2,
                       at.rect.y + (at.rect.h - text->height) / 2, static_cast<float>(text->width),
                       static_cast<float>(text->height)};
  out_->Copy(text->texture, nullptr, rect, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND);
}

const TextPicture* SceneRenderer::FitText(const Label& label, float pixelHeight,
                                          float maxPixelWidth, int& size) {
  size = static_cast<int>(std::lround(pixelHeight));
  if (size < 3 || label.color.a <= 0) return nullptr;
  const TextPicture* text = text_.Find(label.text, size, label.align);
  const float width = text ? text->width * size / static_cast<float>(text->pixelSize) : 0;
  if (text && maxPixelWidth > 0 && width > maxPixelWidth) {
    size = static_cast<int>(size * maxPixelWidth / width);
    text = size < 3 ? nullptr : text_.Find(label.text, size, label.align);
  }
  return text;
}

SDL_FRect SceneRenderer::TextRect(const Label& label, Vec2 center, const TextPicture& text,
                                  int size) {
  const float scale = size / static_cast<float>(text.pixelSize);
  const float w = text.width * scale, h = text.height * scale;
  float left = center.x - w / 2;
  if (label.align == Label::Align::Left) left = center.x;
  if (label.align == Label::Align::Right) left = center.x - w;
  return {left, center.y - h / 2, w, h};
}

// Texts are drawn at the size asked, their size class's rendering scaled
// when that differs; a soft shadow keeps them readable on busy pictures.
void SceneRenderer::DrawLabel(const Label& label, Vec2 center, float pixelHeight,
                              float maxPixelWidth, double angle) {
  int size = 0;
  const TextPicture* text = FitText(label, pixelHeight, maxPixelWidth, size);
  if (!text) return;
  const SDL_FRect rect = TextRect(label, center, *text, size);
  const float w = rect.w, h = rect.h;
  const SDL_FPoint pivot{center.x - rect.x, h / 2};
  const SDL_Color color = ToSdl(label.color);
  if (size >= 14) {
    const float shift = std::max(1.0f, size / 16.0f);
    const SDL_FRect shadow{rect.x + shift, rect.y + shift, w, h};
    out_->Copy(text->texture, nullptr, shadow, {0, 0, 0, static_cast<Uint8>(color.a * 0.35f)},
               SDL_BLENDMODE_BLEND, angle, &pivot);
  }
  out_->Copy(text->texture, nullptr, rect, color, SDL_BLENDMODE_BLEND, angle, &pivot);
}

// A texture offset scrolls the picture inside its box, wrapping around: up to
// four pieces of the picture fill the box. A positive x offset moves the
// picture left, a positive y offset moves it down.
void SceneRenderer::DrawWrapped(const ArtTexture& picture, Vec2 offset, const SDL_FRect& rect,
                                SDL_Color color, SDL_BlendMode blend) {
  const float u = Fraction(offset.x), s = Fraction(offset.y);
  const Band across[2] = {{0, 1 - u, u}, {1 - u, u, 0}};
  const Band down[2] = {{0, s, 1 - s}, {s, 1 - s, 0}};
  for (const Band& bx : across)
    for (const Band& by : down) {
      if (bx.len <= 0 || by.len <= 0) continue;
      const SDL_Rect src{static_cast<int>(bx.src * picture.width),
                         static_cast<int>(by.src * picture.height),
                         std::max(1, static_cast<int>(bx.len * picture.width)),
                         std::max(1, static_cast<int>(by.len * picture.height))};
      const SDL_FRect dst{rect.x + bx.dst * rect.w, rect.y + by.dst * rect.h, bx.len * rect.w,
                          by.len * rect.h};
      out_->Copy(picture.texture, &src, dst, color, blend);
    }
}

}  // namespace sp
