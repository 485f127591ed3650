// Recording, comparing and drawing a frame's operations.
#include "platform/sdl/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace sp {
namespace {

// More separate areas than this are drawn as the one that holds them all.
constexpr size_t kMostAreas = 8;

using Box = std::array<int, 4>;  // x, y, w, h

Box BoxOf(const SDL_Rect& r) {
  return {r.x, r.y, r.w, r.h};
}

SDL_Rect RectOf(const Box& b) {
  return {b[0], b[1], b[2], b[3]};
}

Box Intersect(const Box& a, const Box& b) {
  const int x0 = std::max(a[0], b[0]), y0 = std::max(a[1], b[1]);
  const int x1 = std::min(a[0] + a[2], b[0] + b[2]), y1 = std::min(a[1] + a[3], b[1] + b[3]);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool Empty(const Box& b) {
  return b[2] <= 0 || b[3] <= 0;
}

bool Touch(const SDL_Rect& a, const Box& b) {
  return !Empty(Intersect(BoxOf(a), b));
}

bool Holds(const Box& outer, const SDL_Rect& inner) {
  return inner.x >= outer[0] && inner.y >= outer[1] && inner.x + inner.w <= outer[0] + outer[2] &&
         inner.y + inner.h <= outer[1] + outer[3];
}

long long Area(const SDL_Rect& r) {
  return static_cast<long long>(r.w) * r.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect u;
  SDL_UnionRect(&a, &b, &u);
  return u;
}

bool Whole(float v) {
  return v == std::floor(v);
}

// The pixels a rectangle turned `angle` degrees about `pivot` (absolute) may
// touch: its corners' extent, a pixel wider each way for rounding and the
// smoothing of scaled and turned copies.
Box Extent(const std::array<float, 4>& r, double angle, float px, float py) {
  float x0 = r[0], y0 = r[1], x1 = r[0] + r[2], y1 = r[1] + r[3];
  if (angle != 0) {
    const double rad = angle * M_PI / 180, c = std::cos(rad), s = std::sin(rad);
    const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
    x0 = y0 = INFINITY;
    x1 = y1 = -INFINITY;
    for (int i = 0; i < 4; ++i) {
      const auto x = static_cast<float>(px + (xs[i] - px) * c - (ys[i] - py) * s);
      const auto y = static_cast<float>(py + (xs[i] - px) * s + (ys[i] - py) * c);
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  const int pad = angle != 0 ? 2 : 1;
  const int left = static_cast<int>(std::floor(x0)) - pad,
            top = static_cast<int>(std::floor(y0)) - pad;
  return {left, top, static_cast<int>(std::ceil(x1)) + pad - left,
          static_cast<int>(std::ceil(y1)) + pad - top};
}

// A texture's number, set the first time it is drawn.
uintptr_t SerialOf(SDL_Texture* texture) {
  static uintptr_t last = 0;
  auto serial = reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(texture));
  if (serial == 0) {
    serial = ++last;
    SDL_SetTextureUserData(texture, reinterpret_cast<void*>(serial));
  }
  return serial;
}

void Mix(uint64_t& h, uint64_t v) {
  h = (h ^ v) * 1099511628211ull;
}

// Numbers by their bits: any value, huge or not a number, hashes without
// overflow (0 and -0 hash apart, which only counts them as a change).
template <class T>
uint64_t Bits(T v) {
  if constexpr (std::is_floating_point_v<T>) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof v);
    return bits;
  } else {
    return static_cast<uint64_t>(v);
  }
}

template <class T, size_t N>
void Mix(uint64_t& h, const std::array<T, N>& values) {
  for (const T& v : values) Mix(h, Bits(v));
}

}  // namespace

void DrawList::Clear(int width, int height) {
  width_ = width;
  height_ = height;
  clip_ = {0, 0, width, height};
  ops_.clear();
}

void DrawList::SetClip(const SDL_Rect* clip) {
  clip_ = clip ? Intersect(BoxOf(*clip), {0, 0, width_, height_}) : Box{0, 0, width_, height_};
}

void DrawList::Fill(const SDL_FRect& rect, SDL_Color color, SDL_BlendMode blend, double angle) {
  Op op;
  op.kind = Kind::Fill;
  op.blend = blend;
  op.color = {color.r, color.g, color.b, color.a};
  op.target = {rect.x, rect.y, rect.w, rect.h};
  op.pivot = {rect.w / 2, rect.h / 2};
  op.angle = angle;
  op.exact = angle == 0;
  op.opaque = op.exact && (blend == SDL_BLENDMODE_NONE || color.a == 255);
  Add(op);
}

void DrawList::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target,
                    SDL_Color color, SDL_BlendMode blend, double angle, const SDL_FPoint* pivot,
                    SDL_RendererFlip flip) {
  int w = 0, h = 0;
  if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return;
  Op op;
  op.kind = Kind::Copy;
  op.blend = blend;
  op.flip = flip;
  op.color = {color.r, color.g, color.b, color.a};
  op.texture = texture;
  op.serial = SerialOf(texture);
  op.wholeSource = !source;
  op.source = source ? BoxOf(*source) : Box{0, 0, w, h};
  op.target = {target.x, target.y, target.w, target.h};
  op.pivot = pivot ? std::array<float, 2>{pivot->x, pivot->y}
                   : std::array<float, 2>{target.w / 2, target.h / 2};
  op.angle = angle;
  op.exact =
      angle == 0 && flip == SDL_FLIP_NONE && target.w == op.source[2] && target.h == op.source[3];
  op.opaque = op.exact && blend == SDL_BLENDMODE_NONE;
  Add(op);
}

void DrawList::Add(Op op) {
  op.clip = clip_;
  const Box extent =
      Extent(op.target, op.angle, op.target[0] + op.pivot[0], op.target[1] + op.pivot[1]);
  op.bounds = Intersect(extent, clip_);
  if (Empty(op.bounds)) return;  // nothing of it shows
  // Only what it surely covers counts as replaced: an opaque operation off
  // the pixel grid keeps its padded extent out of `opaque`.
  op.opaque = op.opaque && std::all_of(op.target.begin(), op.target.end(), Whole);
  ops_.push_back(op);
}

// The pixels an opaque operation replaces, all of them: its target is on
// the pixel grid.
std::array<int, 4> DrawList::Covered(const Op& op) {
  const Box target{static_cast<int>(op.target[0]), static_cast<int>(op.target[1]),
                   static_cast<int>(op.target[2]), static_cast<int>(op.target[3])};
  return Intersect(target, op.clip);
}

uint64_t DrawList::Hash(const Op& op) {
  uint64_t h = 14695981039346656037ull;
  Mix(h, static_cast<uint64_t>(op.kind) | static_cast<uint64_t>(op.blend) << 8 |
             static_cast<uint64_t>(op.flip) << 16);
  Mix(h, op.serial);
  Mix(h, op.color);
  Mix(h, op.source);
  Mix(h, op.target);
  Mix(h, Bits(op.angle));
  Mix(h, op.clip);
  return h;
}

std::vector<SDL_Rect> DrawList::ChangedSince(const DrawList& before) const {
  if (width_ != before.width_ || height_ != before.height_) return {RectOf(BoxOf(Output()))};
  // The operations of the last frame by content, to find each of this
  // frame's among them.
  hashes_.clear();
  for (int i = 0; i < static_cast<int>(before.ops_.size()); ++i)
    hashes_.emplace_back(Hash(before.ops_[i]), i);
  std::sort(hashes_.begin(), hashes_.end());
  matched_.assign(before.ops_.size(), false);
  std::vector<SDL_Rect> areas;
  // An operation that is new, or drawn in another order than before
  // against one it follows, changes its pixels; one that went, its old ones.
  int latest = -1;
  for (const Op& op : ops_) {
    int found = -1;
    const uint64_t hash = Hash(op);
    for (auto it = std::lower_bound(hashes_.begin(), hashes_.end(), std::pair{hash, -1});
         it != hashes_.end() && it->first == hash; ++it)
      if (!matched_[it->second] && before.ops_[it->second] == op) {
        found = it->second;
        break;
      }
    if (found >= 0) matched_[found] = true;
    if (found < 0 || found < latest)
      areas.push_back(RectOf(op.bounds));
    else
      latest = found;
  }
  for (size_t i = 0; i < before.ops_.size(); ++i)
    if (!matched_[i]) areas.push_back(RectOf(before.ops_[i].bounds));
  Settle(areas);
  return areas;
}

void DrawList::Settle(std::vector<SDL_Rect>& areas) const {
  for (bool changed = true; changed;) {
    changed = false;
    for (SDL_Rect& area : areas)
      for (const Op& op : ops_)
        if (!op.exact && Touch(area, op.bounds) && !Holds(BoxOf(area), RectOf(op.bounds))) {
          area = Union(area, RectOf(op.bounds));
          changed = true;
        }
    for (size_t i = 0; i < areas.size(); ++i)
      for (size_t j = i + 1; j < areas.size(); ++j) {
        const SDL_Rect u = Union(areas[i], areas[j]);
        // Overlapping, or close enough that one pass costs less than two.
        if (SDL_HasIntersection(&areas[i], &areas[j]) ||
            Area(u) <= (Area(areas[i]) + Area(areas[j])) * 5 / 4) {
          areas[i] = u;
          areas.erase(areas.begin() + static_cast<long>(j));
          changed = true;
          --j;
        }
      }
    if (areas.size() > kMostAreas) {
      SDL_Rect all = areas[0];
      for (const SDL_Rect& a : areas) all = Union(all, a);
      areas = {all};
      changed = true;
    }
  }
  const SDL_Rect output = Output();
  for (SDL_Rect& area : areas) SDL_IntersectRect(&area, &output, &area);
}

void DrawList::DrawAll(SDL_Renderer* renderer) const {
  DrawWithin(renderer, {Output()});
}

void DrawList::DrawWithin(SDL_Renderer* renderer, const std::vector<SDL_Rect>& areas) const {
  for (const SDL_Rect& area : areas) {
    if (area.w <= 0 || area.h <= 0) continue;
    // What lies under the last operation that replaces the whole area is
    // not drawn: a full-screen background hides the fills below it.
    size_t first = 0;
    for (size_t i = ops_.size(); i-- > 0;)
      if (ops_[i].opaque && Holds(Covered(ops_[i]), area)) {
        first = i;
        break;
      }
    for (size_t i = first; i < ops_.size(); ++i)
      if (Touch(area, ops_[i].bounds)) Draw(renderer, ops_[i], area);
  }
  SDL_RenderSetClipRect(renderer, nullptr);
}

void DrawList::Draw(SDL_Renderer* renderer, const Op& op, const SDL_Rect& area) const {
  const SDL_Rect cut = RectOf(Intersect(op.clip, BoxOf(area)));
  const SDL_FRect target{op.target[0], op.target[1], op.target[2], op.target[3]};
  SDL_RenderSetClipRect(renderer, &cut);
  if (op.kind == Kind::Fill && op.angle == 0) {
    SDL_SetRenderDrawBlendMode(renderer, op.blend);
    SDL_SetRenderDrawColor(renderer, op.color[0], op.color[1], op.color[2], op.color[3]);
    SDL_RenderFillRectF(renderer, &target);
    return;
  }
  if (op.kind == Kind::Fill) {
    const SDL_Color color{op.color[0], op.color[1], op.color[2], op.color[3]};
    const float cx = target.x + op.pivot[0], cy = target.y + op.pivot[1];
    const auto rad = static_cast<float>(op.angle * M_PI / 180);
    const float c = std::cos(rad), s = std::sin(rad), hw = target.w / 2, hh = target.h / 2;
    const float corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i)
      v[i] = {
          {cx + corners[i][0] * c - corners[i][1] * s, cy + corners[i][0] * s + corners[i][1] * c},
          color,
          {0, 0}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, nullptr, v, 4, indices, 6);
    return;
  }
  SDL_SetTextureColorMod(op.texture, op.color[0], op.color[1], op.color[2]);
  SDL_SetTextureAlphaMod(op.texture, op.color[3]);
  SDL_SetTextureBlendMode(op.texture, op.blend);
  const SDL_Rect source = RectOf(op.source);
  if (op.exact) {
    // Cut to the area first: the software renderer copies a picture that
    // crosses the clip's edge through a temporary surface of its size.
    const SDL_Rect at{static_cast<int>(std::lround(target.x)),
                      static_cast<int>(std::lround(target.y)), source.w, source.h};
    SDL_Rect visible;
    if (!SDL_IntersectRect(&at, &cut, &visible)) return;
    const SDL_Rect from{source.x + visible.x - at.x, source.y + visible.y - at.y, visible.w,
                        visible.h};
    SDL_RenderCopy(renderer, op.texture, &from, &visible);
  } else if (op.angle == 0 && op.flip == SDL_FLIP_NONE) {
    // The turning copy is the software renderer's slow path: not for upright ones.
    SDL_RenderCopyF(renderer, op.texture, &source, &target);
  } else {
    const SDL_FPoint pivot{op.pivot[0], op.pivot[1]};
    SDL_RenderCopyExF(renderer, op.texture, &source, &target, op.angle, &pivot, op.flip);
  }
}

}  // namespace sp
