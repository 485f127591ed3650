#include "platform/web/picture_store.h"

#include <cstdint>
#include <map>
#include <utility>

namespace sp {
namespace {

struct Stored {
  int width = 0;
  int height = 0;
  std::string bytes;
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

std::string PictureStore::Add(int width, int height, std::string bytes) {
  StoreState& s = State();
  if (s.held > s.budget || bytes.size() > s.budget - s.held) {
    s.refused = true;
    return "";
  }
  s.held += bytes.size();
  std::string id = kIdPrefix + std::to_string(s.next++);
  s.pictures[id] = {width, height, std::move(bytes)};
  return id;
}

std::optional<PictureStore::Held> PictureStore::Find(const std::string& id) {
  const auto& pictures = State().pictures;
  auto it = pictures.find(id);
  if (it == pictures.end()) return std::nullopt;
  return Held{it->second.width, it->second.height, &it->second.bytes};
}

void PictureStore::Remove(const std::string& id) {
  StoreState& s = State();
  auto it = s.pictures.find(id);
  if (it == s.pictures.end()) return;
  s.held -= it->second.bytes.size();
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
