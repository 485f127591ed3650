// Downloaded pictures held in memory for the run, by id, so a drawing backend
// finds them as it finds the art's pictures. Main thread only. The header
// names no picture type of its own, so the window's art library can include it.
// All of them together stay within a budget: a picture that would pass it is
// not kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sp {

class PictureStore {
 public:
  struct Pixels {
    int width = 0;
    int height = 0;
    const uint8_t* rgba = nullptr;  // width * height * 4, rows top to bottom
  };

  static constexpr const char* kIdPrefix = "download:";
  static constexpr size_t kBudgetBytes = 32 << 20;  // the budget at first

  // Keeps the pixels; returns a fresh id ("download:N") never given before, or
  // "" (keeping nothing) when they would take the pictures held past the budget.
  static std::string Add(int width, int height, std::vector<uint8_t> rgba);
  static std::optional<Pixels> Find(const std::string& id);  // empty once removed
  static void Remove(const std::string& id);
  static size_t Count();

  static size_t HeldBytes();  // pixels of every picture held
  static bool HasRoomFor(size_t bytes);
  static size_t BudgetBytes();
  static void SetBudgetBytes(size_t bytes);  // for tests of a small budget
};

}  // namespace sp
