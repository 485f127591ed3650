// A player's tour of every screen from the first start, played one frame at
// a time for the drawing tests: the sign-in page, the menu and its daily
// reward, the career map and a page turn, a level with its pause panel, and
// the shop.
#pragma once

#include <cmath>
#include <functional>
#include <sstream>
#include <string>

namespace sp::testing {

constexpr const char* kScreenTour = R"(start
step 4.1
tap Btn-Accept
tap Btn-Guest
step 4
tap ClaimDay1
step 1.5
tap Button-02
step 1.6
tap ArrowNext
step 0.6
tap ArrowPrev
step 0.6
tap Level-1
step 6
tap PauseBtn
step 0.5
tap Btn-Resume
step 1
load Shop-qz
step 1
tap shopItem-1
step 1.5
)";

// Plays the tour: `frame` runs driver lines that advance one frame (a tap
// is a frame down and a frame up); `after` sees each tour line once it has run.
inline void PlayScreenTour(const std::function<void(const std::string& lines)>& frame,
                           const std::function<void(const std::string& line)>& after = {}) {
  std::istringstream lines(kScreenTour);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("step ", 0) == 0) {
      for (long i = std::lround(std::stod(line.substr(5)) * 50); i > 0; --i) frame("frames 1");
    } else if (line.rfind("tap ", 0) == 0) {
      frame("down " + line.substr(4) + "\nframes 1");
      frame("up\nframes 1");
    } else {
      frame(line);
    }
    if (after) after(line);
  }
}

}  // namespace sp::testing
