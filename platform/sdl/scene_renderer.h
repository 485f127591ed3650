// Draws the runtime's objects into an SDL renderer: looks (picture, look
// index, colour and alpha, size times world scale, rotation, texture offset)
// and labels, far objects first (larger z), equal z in creation order. Layer
// 0 shows through the main camera; layer 1, the ad canvas, through its own
// camera above the game while that camera is active. The window and the
// off-screen shots use this one drawer.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "platform/sdl/art_library.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/text_cache.h"

namespace sp {

class SceneRenderer {
 public:
  SceneRenderer(SDL_Renderer* renderer, std::string artFolder);

  // Clears the output (bars black, the game screen in the main camera's
  // background) and draws every layer; the caller presents.
  void Draw(const Letterbox& box);
  // The same frame as operations added to `out` (cleared to the output's
  // size by the caller), drawn by the caller; once a frame, since the
  // caches move on a frame (and to a new screen) here. False while a
  // picture the frame needs is being made in the background and has nothing
  // to stand in for it: the list is then not worth drawing.
  bool Record(const Letterbox& box, DrawList& out);

  ArtLibrary& art() { return art_; }
  TextCache& text() { return text_; }

  // Where an object's look and label land in output pixels (before
  // rotation), as Draw puts them; empty when it has none, or none is drawn.
  // The label's is its rendered text's extent, after any shrink to fit.
  std::optional<SDL_FRect> LookRect(const GameObject& o, const Letterbox& box);
  std::optional<SDL_FRect> LabelRect(const GameObject& o, const Letterbox& box);

 private:
  struct Placement {
    SDL_FRect rect;  // output pixels, before rotation
    double angle;    // degrees clockwise on screen
    SDL_RendererFlip flip;
  };
  // Each drawable object of the layers, far ones first, with its view.
  template <class Visit>
  void WalkLayers(const Visit& visit);
  template <class Visit>
  void WalkLayer(int layer, const CameraView& view, const Visit& visit);
  void NextFrame(const Letterbox& box);
  void DrawObject(GameObject& o, const CameraView& view, const Letterbox& box);
  static Placement PlaceLook(const GameObject& o, const CameraView& view, const Letterbox& box);
  void DrawLook(const Look& look, const Placement& at);
  void DrawMissing(const std::string& id, const Placement& at);
  void DrawLabel(const Label& label, Vec2 center, float pixelHeight, float maxPixelWidth,
                 double angle);
  // The label's text for its drawn size (shrunk to `maxPixelWidth` when it
  // is wider); null when nothing is drawn. `size` receives the font size it
  // is drawn at, which its size class's rendering is scaled to.
  const TextPicture* FitText(const Label& label, float pixelHeight, float maxPixelWidth, int& size);
  static SDL_FRect TextRect(const Label& label, Vec2 center, const TextPicture& text, int size);
  void DrawWrapped(const ArtTexture& picture, Vec2 offset, const SDL_FRect& rect, SDL_Color color,
                   SDL_BlendMode blend);

  SDL_Renderer* renderer_;
  ArtLibrary art_;
  TextCache text_;
  SDL_Rect clip_{0, 0, 0, 0};                 // the game screen in output pixels, this frame
  std::string scene_;                         // the scene prepared last
  float outputWidth_ = 0, outputHeight_ = 0;  // of the screen drawn last
  std::vector<std::pair<float, GameObject*>> order_;  // z and object, reused between frames
  DrawList frame_;                                    // what Draw draws
  DrawList* out_ = nullptr;                           // where the frame is recorded
};

}  // namespace sp
