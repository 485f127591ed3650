// Downloaded pictures held in memory for the run, by id, so a drawing backend
// finds them as it finds the art's pictures. Main thread only. The header
// names no picture type of its own, so the window's art library can include it.
// A picture is held as it was downloaded (its JPEG or PNG bytes), decoded
// only when a texture of it is made, or as pixels at the size it is shown at
// most where those take fewer bytes (a large picture shown small).
// All of them together stay within a budget: a picture that would pass it is
// not kept, and once one was refused nothing more is taken until one goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sp {

class PictureStore {
 public:
  struct Held {
    int width = 0;  // the size it is shown at most, pixels
    int height = 0;
    const std::string* bytes = nullptr;          // as downloaded, to decode at that size; or
    const std::vector<uint8_t>* rgba = nullptr;  // width * height * 4, rows top to bottom
  };

  static constexpr const char* kIdPrefix = "download:";
  static constexpr size_t kBudgetBytes = 32 << 20;  // the budget at first

  // Keeps the picture `width` x `height`: its downloaded `bytes` or its
  // `rgba` pixels at that size, whichever is smaller; returns a fresh id
  // ("download:N") never given before, or "" (keeping nothing) when it would
  // take the pictures held past the budget.
  static std::string Add(int width, int height, std::string bytes, std::vector<uint8_t> rgba);
  static std::optional<Held> Find(const std::string& id);  // empty once removed
  static void Remove(const std::string& id);
  static size_t Count();

  static size_t HeldBytes();  // bytes of every picture held
  // False once a picture was refused, until one is removed: nothing more is
  // worth asking for.
  static bool HasRoom();
  static size_t BudgetBytes();
  static void SetBudgetBytes(size_t bytes);  // for tests of a small budget
};

}  // namespace sp
