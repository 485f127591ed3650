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
};

StoreState& State() {
  static StoreState state;
  return state;
}

}  // namespace

std::string PictureStore::Add(int width, int height, std::vector<uint8_t> rgba) {
  StoreState& s = State();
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
  State().pictures.erase(id);
}

size_t PictureStore::Count() {
  return State().pictures.size();
}

}  // namespace sp
