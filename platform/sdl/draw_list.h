// One frame's drawing as a list of operations (fills and texture copies, in
// order), so that a frame can be compared with the one before and only the
// parts of the output that differ drawn again. A texture's pixels must not
// change once it has been drawn: a new picture is a new texture.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace sp {

class DrawList {
 public:
  // Starts a frame's list for an output of `width` x `height` pixels.
  void Clear(int width, int height);
  // Operations after this one are cut to `clip` (output pixels); null: none.
  void SetClip(const SDL_Rect* clip);
  // `rect` filled with `color`, turned `angle` degrees clockwise about its centre.
  void Fill(const SDL_FRect& rect, SDL_Color color, SDL_BlendMode blend, double angle = 0);
  // `source` of `texture` (null: all of it) copied to `target`, tinted and
  // faded by `color`, turned `angle` degrees clockwise about `pivot` (null:
  // the target's centre, relative to its top left) and flipped.
  void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, SDL_Color color,
            SDL_BlendMode blend, double angle = 0, const SDL_FPoint* pivot = nullptr,
            SDL_RendererFlip flip = SDL_FLIP_NONE);

  // Draws the whole frame.
  void DrawAll(SDL_Renderer* renderer) const;
  // The parts of the output where this frame differs from `before`, a few
  // rectangles that each cut no scaled or turned copy (those are drawn whole).
  std::vector<SDL_Rect> ChangedSince(const DrawList& before) const;
  // Draws the frame inside each of `areas` alone, over what is there.
  void DrawWithin(SDL_Renderer* renderer, const std::vector<SDL_Rect>& areas) const;

  size_t size() const { return ops_.size(); }
  SDL_Rect Output() const { return {0, 0, width_, height_}; }

 private:
  enum class Kind : uint8_t { Fill, Copy };
  struct Op {
    Kind kind = Kind::Fill;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    bool wholeSource = true;
    std::array<Uint8, 4> color{};
    SDL_Texture* texture = nullptr;
    uintptr_t serial = 0;  // the texture's: another one made at a freed one's address differs
    std::array<int, 4> source{};
    std::array<float, 4> target{};
    std::array<float, 2> pivot{};
    double angle = 0;
    std::array<int, 4> clip{};
    // Worked out from the above when it is added.
    std::array<int, 4> bounds{};  // the output pixels it may touch
    bool exact = false;           // an upright fill, or a copy pixel for pixel: cut anywhere alike
    bool opaque = false;          // replaces every pixel of its target, which is on the grid
    bool operator==(const Op&) const = default;
  };

  void Add(Op op);
  static uint64_t Hash(const Op& op);
  static std::array<int, 4> Covered(const Op& op);
  void Draw(SDL_Renderer* renderer, const Op& op, const SDL_Rect& area) const;
  // Grows each area over the inexact operations it touches and merges
  // areas that overlap, until neither changes anything.
  void Settle(std::vector<SDL_Rect>& areas) const;

  int width_ = 0, height_ = 0;
  std::array<int, 4> clip_{};
  std::vector<Op> ops_;
  mutable std::vector<std::pair<uint64_t, int>> hashes_;  // reused by ChangedSince
  mutable std::vector<bool> matched_;
};

}  // namespace sp
