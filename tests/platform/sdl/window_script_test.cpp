// The window's script player: input and time lines become SDL events and
// frame waits, every other line goes to the driver and the log says so.
#include "platform/sdl/window_script.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/log_lines.h"
#include "tests/common/runtime_fixture.h"

namespace sp {
namespace {

// Feeds short scripts to a WindowScript and checks where each line ends up. FirstBatch builds the
// player over the text, calls BeforeFrame once and drains SDL's event queue, while the callback
// collects the driver's lines in driven. A test then compares the returned events, driven and the
// log. The event queue belongs to the whole process, so it is emptied before each test and a batch
// holds only what its own script pushed.
class WindowScriptTest : public testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    RuntimeTest::TearDown();
  }
  // Runs the script's first batch of lines; the events it pushed.
  std::vector<SDL_Event> FirstBatch(const std::string& text) {
    // Script and player are members, so a test can still ask the player about its state after the
    // batch has returned.
    script = std::istringstream(text);
    player = std::make_unique<WindowScript>(script, [this](const std::string& line, int number) {
      driven.push_back(std::to_string(number) + ": " + line);
      return true;
    });
    // Doubling makes converted positions differ from the script's own: "10 20" must arrive as 20,
    // 40.
    player->BeforeFrame([](Vec2 at) {
      return SDL_Point{static_cast<int>(at.x) * 2, static_cast<int>(at.y) * 2};
    });
    std::vector<SDL_Event> events(16);
    // SDL_PeepEvents returns a negative number on failure; without the lower bound of 0, resize
    // would take it as a huge size.
    events.resize(std::max(
        0, SDL_PeepEvents(events.data(), 16, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)));
    return events;
  }
  std::istringstream script;
  std::unique_ptr<WindowScript> player;
  std::vector<std::string> driven;
};

TEST_F(WindowScriptTest, InputLinesBecomeWindowEventsAndOthersGoToTheDriverSaidInTheLog) {
  const auto events =
      FirstBatch("# a comment\nmove 10 20\ndown 10 20 # press\ndump\nkey down p\nframes 2\nup\n");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].type, SDL_MOUSEMOTION);
  EXPECT_EQ(events[0].motion.x, 20);
  EXPECT_EQ(events[1].type, SDL_MOUSEBUTTONDOWN);
  EXPECT_EQ(events[1].button.y, 40);
  EXPECT_EQ(events[2].type, SDL_KEYDOWN);
  EXPECT_EQ(events[2].key.keysym.sym, SDLK_p);
  EXPECT_EQ(driven, std::vector<std::string>{"4: dump"});
  EXPECT_TRUE(
      testing::LogHas("script line 4 (dump) is played by the driver, not as window events"));
  EXPECT_FALSE(player->Finished()) << "the wait holds \"up\" back";
}

TEST_F(WindowScriptTest, ALineThatDoesNotReadIsTheDriversToAnswer) {
  const auto events = FirstBatch("down 10\ntap Nowhere\nfocus lost\n");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].window.event, SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_EQ(driven, (std::vector<std::string>{"1: down 10", "2: tap Nowhere"}));
  EXPECT_FALSE(testing::LogHas("played by the driver"));
  EXPECT_TRUE(player->Finished());
}

}  // namespace
}  // namespace sp
