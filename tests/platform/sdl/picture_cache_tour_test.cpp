// A player's tour of every screen, drawn frame by frame off-screen, with the
// presses, the growing reward pop-up and the pulses on the way: on each
// screen the picture cache rasterises each picture at most once per size
// class, and a screen that has settled keeps no more than the budget.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <tuple>

#include "engine/engine.h"
#include "platform/sdl/offscreen_renderer.h"
#include "platform/sdl/size_class.h"
#include "tests/common/driver_session.h"

namespace sp {
namespace {

// Every screen once, from the first start: the sign-in page, the menu and its
// daily reward, the career map and a page turn, a level with its pause panel,
// and the shop.
constexpr const char* kTour = R"(start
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

class PictureCacheTour : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(drawer.Ready()); }

  // Plays the tour, drawing every frame; after each screen has settled (on
  // its last frame, before the next one is drawn) `settled` sees the cache.
  void Play(std::function<void(const std::string& scene)> settled) {
    settled_ = std::move(settled);
    std::istringstream lines(kTour);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("step ", 0) == 0) {
        for (long i = std::lround(std::stod(line.substr(5)) * 50); i > 0; --i) Frame("frames 1");
      } else if (line.rfind("tap ", 0) == 0) {
        Frame("down " + line.substr(4) + "\nframes 1");
        Frame("up\nframes 1");
      } else {
        Frame(line);
      }
    }
    settled_(shown_);
  }
  void Frame(const std::string& lines) {
    for (const auto& answer : session.Run(lines)) ADD_FAILURE() << answer.dump();
    if (ActiveSceneName() != shown_ && !shown_.empty()) settled_(shown_);
    shown_ = ActiveSceneName();
    drawer.Render();
    for (const std::string& line : TakeLogLines()) Count(line);
  }
  // "art: panel.svg made at 1008x630 in 14.8 ms, 6631 kB kept"
  void Count(const std::string& line) {
    char file[128];
    int width = 0, height = 0;
    if (std::sscanf(line.c_str(), "art: %127s made at %dx%d", file, &width, &height) == 3)
      ++made[{ActiveSceneName(), file, SizeClassOf(static_cast<float>(height))}];
    else if (line.rfind("art: ", 0) == 0 && line.find("budget") == std::string::npos)
      ADD_FAILURE() << line;
  }

  std::function<void(const std::string&)> settled_;
  std::string shown_;  // the screen drawn last
  testing::DriverSession session;
  OffscreenRenderer drawer{1280, 720};
  // Rasterisations by screen, file and size class.
  std::map<std::tuple<std::string, std::string, int>, int> made;
};

TEST_F(PictureCacheTour, EachPictureIsRasterisedAtMostOncePerSizeClass) {
  std::vector<std::string> screens;
  Play([&](const std::string& scene) { screens.push_back(scene); });
  EXPECT_EQ(screens, (std::vector<std::string>{"Startup", "SignInPage", "Menu-qz",
                                               "LevelSelection-qz", "Game-qz", "Shop-qz"}));
  ASSERT_FALSE(made.empty());
  for (const auto& [picture, count] : made)
    EXPECT_EQ(count, 1) << std::get<1>(picture) << " in size class " << std::get<2>(picture)
                        << " on " << std::get<0>(picture);
  EXPECT_EQ(drawer.scene().art().Rasterisations(), made.size());
}

TEST_F(PictureCacheTour, EverySettledScreenKeepsNoMoreThanTheBudgetOnBothVisits) {
  const ArtLibrary& art = drawer.scene().art();
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE(visit);
    Play([&](const std::string& scene) { EXPECT_LE(art.TextureBytes(), art.Budget()) << scene; });
  }
}

}  // namespace
}  // namespace sp
