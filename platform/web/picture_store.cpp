/*
 * Holds pixel buffers in one process-wide map under ids it numbers itself, and keeps a running
 * byte total so that adding can be refused when the budget would be passed. Lookups give a pointer
 * into the stored buffer, not a copy, so it is good only until that id is removed.
 */
#include "platform/web/picture_store.h"

#include <map>
#include <utility>

namespace sp {
namespace {

struct Stored {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

struct StoreState {
  std::map<std::string, Stored> pictures;
  uint64_t next = 1;
  size_t held = 0;  // bytes of pixels in `pictures`
  size_t budget = PictureStore::kBudgetBytes;
};

StoreState& State() {
  static StoreState state;
  return state;
}

}  // namespace

std::string PictureStore::Add(int width, int height, std::vector<uint8_t> rgba) {
  StoreState& s = State();
  if (!HasRoomFor(rgba.size())) return "";
  s.held += rgba.size();
  std::string id = kIdPrefix + std::to_string(s.next++);
  s.pictures[id] = {width, height, std::move(rgba)};
  return id;
}

std::optional<PictureStore::Pixels> PictureStore::Find(const std::string& id) {
  const auto& pictures = State().pictures;
  auto it = pictures.find(id);
  if (it == pictures.end()) return std::nullopt;
  return Pixels{it->second.width, it->second.height, it->second.rgba.data()};
}

void PictureStore::Remove(const std::string& id) {
  StoreState& s = State();
  auto it = s.pictures.find(id);
  if (it == s.pictures.end()) return;
  s.held -= it->second.rgba.size();
  s.pictures.erase(it);
}

size_t PictureStore::Count() {
  return State().pictures.size();
}

size_t PictureStore::HeldBytes() {
  return State().held;
}

bool PictureStore::HasRoomFor(size_t bytes) {
  const StoreState& s = State();
  // The first test keeps the subtraction from wrapping when the budget was lowered below what is
  // held. With a budget of 32 and 10 held, 22 more fit and 23 do not.
  return s.held <= s.budget && bytes <= s.budget - s.held;
}

size_t PictureStore::BudgetBytes() {
  return State().budget;
}

void PictureStore::SetBudgetBytes(size_t bytes) {
  State().budget = bytes;
}

}  // namespace sp
