// Textures of one SDL renderer kept by key within a byte budget: the least
// recently used go first, but never one used on this frame or the one
// before, so a screen whose textures do not fit does not make them again on
// every frame. The picture cache and the text cache both keep theirs here.
#pragma once

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstddef>
#include <cstdint>
#include <map>

namespace sp {

// Freed pixels go back to the system at once where the C library can do it
// (glibc); elsewhere its allocator keeps them for the next pictures.
inline void ReturnFreedMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

template <class Key, class Picture>  // Picture has an SDL_Texture* texture
class TextureCache {
 public:
  explicit TextureCache(size_t budget) : budget_(budget) {}
  ~TextureCache() { Clear(); }
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The picture kept under `key`, marked as used on this frame; null if none.
  const Picture* Find(const Key& key) {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : Use(it->second);
  }
  // The first key at or after `from`, if `within` holds for it; null if not.
  template <class Within>
  const Key* FirstFrom(const Key& from, const Within& within) const {
    auto it = entries_.lower_bound(from);
    return it != entries_.end() && within(it->first) ? &it->first : nullptr;
  }
  // The last key before `key`, if `within` holds for it; null if not.
  template <class Within>
  const Key* LastBefore(const Key& key, const Within& within) const {
    auto it = entries_.lower_bound(key);
    if (it == entries_.begin()) return nullptr;
    --it;
    return within(it->first) ? &it->first : nullptr;
  }
  // The picture kept under `key`, not marked as used; null if none.
  const Picture* Peek(const Key& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second.picture;
  }
  // Keeps `picture` (its texture now owned here) of `bytes` under `key`.
  const Picture* Put(const Key& key, const Picture& picture, size_t bytes) {
    Entry& entry = entries_[key];
    if (entry.picture.texture) Forget(entry);
    entry = {picture, bytes};
    bytes_ += bytes;
    return Use(entry);
  }
  // Lets the least recently used go until `bytes` more fit the budget; false
  // when the textures in use leave no room.
  bool MakeRoom(size_t bytes) {
    bool dropped = false, fits = true;
    while (bytes_ + bytes > budget_) {
      auto oldest = entries_.end();
      for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->second.lastFrame + 1 < frame_ &&
            (oldest == entries_.end() || it->second.lastUse < oldest->second.lastUse))
          oldest = it;
      if (oldest == entries_.end()) {
        fits = false;
        break;
      }
      Forget(oldest->second);
      entries_.erase(oldest);
      dropped = true;
    }
    if (dropped) ReturnFreedMemory();
    return fits;
  }
  // Lets go, at once, of the pictures not used on this frame for which
  // `superseded(key, picture)` holds.
  template <class Superseded>
  void DropUnused(const Superseded& superseded) {
    const size_t before = entries_.size();
    std::erase_if(entries_, [&](const auto& kept) {
      const Entry& entry = kept.second;
      if (entry.lastFrame == frame_ || !superseded(kept.first, entry.picture)) return false;
      Forget(entry);
      return true;
    });
    if (entries_.size() != before) ReturnFreedMemory();
  }
  void Clear() {
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.picture.texture);
    entries_.clear();
    bytes_ = 0;
  }
  // Once a frame: what an animation left over the budget goes.
  void NextFrame() {
    ++frame_;
    if (bytes_ > budget_) MakeRoom(0);
  }
  // Another screen: what the last one drew counts as used no more.
  void NextScreen() { frame_ += 2; }

  size_t bytes() const { return bytes_; }
  size_t budget() const { return budget_; }
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Picture picture;
    size_t bytes = 0;
    uint64_t lastUse = 0;    // for the least recently used
    uint64_t lastFrame = 0;  // the frame it was last used on
  };
  const Picture* Use(Entry& entry) {
    entry.lastUse = ++uses_;
    entry.lastFrame = frame_;
    return &entry.picture;
  }
  void Forget(const Entry& entry) {
    bytes_ -= entry.bytes;
    SDL_DestroyTexture(entry.picture.texture);
  }

  size_t budget_;
  std::map<Key, Entry> entries_;
  size_t bytes_ = 0;
  uint64_t uses_ = 0;
  uint64_t frame_ = 1;
};

}  // namespace sp
