// A player's tour of every screen, drawn frame by frame off-screen, with the
// presses, the growing reward pop-up and the pulses on the way: on each
// screen the picture cache rasterises each picture at most once per size
// class, and a screen that has settled keeps no more than the budget.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>

#include "engine/engine.h"
#include "platform/sdl/offscreen_renderer.h"
#include "platform/sdl/size_class.h"
#include "tests/common/driver_session.h"
#include "tests/common/screen_tour.h"

namespace sp {
namespace {

class PictureCacheTour : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(drawer.Ready()); }

  // Plays the tour, drawing every frame; after each screen has settled (on
  // its last frame, before the next one is drawn) `settled` sees the cache.
  void Play(std::function<void(const std::string& scene)> settled) {
    settled_ = std::move(settled);
    testing::PlayScreenTour([this](const std::string& lines) { Frame(lines); });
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
