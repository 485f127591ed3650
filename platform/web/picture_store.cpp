/*
 * Keeps pictures in one map for the whole run and counts their bytes against a budget. Add raises
 * the count and hands out an id, Find lends pointers into the map by that id, and Remove lowers
 * the count and lifts an earlier refusal. Nothing here locks, so calls must not overlap across
 * threads.
 */
#include "platform/web/picture_store.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace sp {
namespace {

struct Stored {
  int width = 0;
  int height = 0;
  std::string bytes;          // or
  std::vector<uint8_t> rgba;  // the other one empty
  size_t size() const { return bytes.size() + rgba.size(); }
};

struct StoreState {
  std::map<std::string, Stored> pictures;
  uint64_t next = 1;
  size_t held = 0;  // bytes in `pictures`
  size_t budget = PictureStore::kBudgetBytes;
  bool refused = false;  // since the last removal
};

StoreState& State() {
  static StoreState state;
  return state;
}

}  // namespace

std::string PictureStore::Add(int width, int height, std::string bytes, std::vector<uint8_t> rgba) {
  StoreState& s = State();
  Stored stored{width, height};
  if (bytes.size() <= rgba.size())
    stored.bytes = std::move(bytes);
  else
    stored.rgba = std::move(rgba);
  // The first test keeps the unsigned subtraction from wrapping when the budget has been set below
  // what is already held. With a budget of 100 and 70 held, 30 more bytes fit and 31 are refused.
  if (s.held > s.budget || stored.size() > s.budget - s.held) {
    s.refused = true;
    return "";
  }
  s.held += stored.size();
  std::string id = kIdPrefix + std::to_string(s.next++);
  s.pictures[id] = std::move(stored);
  return id;
}

std::optional<PictureStore::Held> PictureStore::Find(const std::string& id) {
  const auto& pictures = State().pictures;
  auto it = pictures.find(id);
  if (it == pictures.end()) return std::nullopt;
  const Stored& stored = it->second;
  // The pointers lead into the map's own entry, which adding or removing other ids leaves in
  // place; they dangle once this id is removed.
  return Held{stored.width, stored.height, stored.rgba.empty() ? &stored.bytes : nullptr,
              stored.rgba.empty() ? nullptr : &stored.rgba};
}

void PictureStore::Remove(const std::string& id) {
  StoreState& s = State();
  auto it = s.pictures.find(id);
  if (it == s.pictures.end()) return;
  s.held -= it->second.size();
  s.pictures.erase(it);
  s.refused = false;
}

size_t PictureStore::Count() {
  return State().pictures.size();
}

size_t PictureStore::HeldBytes() {
  return State().held;
}

bool PictureStore::HasRoom() {
  const StoreState& s = State();
  return !s.refused && s.held < s.budget;
}

size_t PictureStore::BudgetBytes() {
  return State().budget;
}

void PictureStore::SetBudgetBytes(size_t bytes) {
  State().budget = bytes;
}

}  // namespace sp
