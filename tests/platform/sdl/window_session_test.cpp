// The real window under a virtual X display: a script played as SDL events
// drags a piece from its dispenser to the plate, a shot is taken in the
// window, the p key pauses, and the app quits cleanly; a promo page over the
// pause panel takes its own press alone.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/common/driver_session.h"
#include "tests/platform/prefs/temp_folder.h"
#include "tests/promo/promo_fixture.h"

namespace sp {
namespace {

bool HaveXvfbRun() {
  return std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// "X Y" of an object's screen position in a dump.
std::string ScreenPoint(const nlohmann::json& dump, const std::string& name) {
  const nlohmann::json* o = testing::FindObject(dump, name);
  if (!o) return "";
  return std::to_string((*o)["screen"][0].get<float>()) + " " +
         std::to_string((*o)["screen"][1].get<float>());
}

TEST(WindowSession, AScriptedDragMovesAPieceToThePlateAKeyPausesAndTheAppQuitsCleanly) {
  if (!HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is missing (tools/setup installs it)";
  // Where the pieces are, from the same layout run headless.
  nlohmann::json layout;
  {
    testing::DriverSession session;
    layout = session.RunAndDump("load Game-qz\nstep 3");
  }
  const std::string from = ScreenPoint(layout, "BunBottomDispenser");
  const std::string to = ScreenPoint(layout, "ServerPlate");
  ASSERT_FALSE(from.empty() || to.empty()) << "the kitchen has no bun dispenser or plate";

  TempFolder folder;
  const std::string shot = folder.File("window.png");
  std::ofstream(folder.File("drag.txt"))
      << "load Game-qz\nstep 3\n"
      << "down " << from << "\nframes 2\n"
      << "move " << to << "\nframes 2\n"
      << "up\nframes 3\ndump\nshot " << shot
      << "\nkey down p\nframes 1\nkey up p\nframes 2\ndump\nquit\n";
  const std::string command =
      "cd " + folder.path().string() + " && XDG_STATE_HOME=" + folder.path().string() +
      " SDL_AUDIODRIVER=dummy LSAN_OPTIONS=print_suppressions=0:suppressions=" SANDPIPER_SOURCE_DIR
      "/tests/platform/sdl/system_libraries.supp" +
      " xvfb-run -a -s '-screen 0 1280x800x24' " + SANDPIPER_BINARY +
      " --play-script drag.txt --prefs prefs.sqlite3 > out.json 2> log.txt";
  const int status = std::system(command.c_str());
  const std::string terminal = ReadFile(folder.File("log.txt"));
  const std::string log = ReadFile(folder.File("sandpiper-bistro/sandpiper.log"));
  ASSERT_TRUE(WIFEXITED(status)) << terminal;
  ASSERT_EQ(WEXITSTATUS(status), 0) << terminal;
  // The debug log goes to its file; the terminal stays quiet.
  EXPECT_EQ(terminal, "");
  EXPECT_NE(log.find("window: first frame after"), std::string::npos) << log;
  EXPECT_NE(log.find(" frames; frame p50 "), std::string::npos) << "no closing line:\n" << log;
  EXPECT_NE(log.find("; peak RSS "), std::string::npos) << log;

  std::istringstream out(ReadFile(folder.File("out.json")));
  std::string first, second;
  std::getline(out, first);
  std::getline(out, second);
  const nlohmann::json dump = nlohmann::json::parse(first, nullptr, false);
  const nlohmann::json paused = nlohmann::json::parse(second, nullptr, false);
  ASSERT_TRUE(dump.is_object() && paused.is_object()) << out.str();
  const nlohmann::json& kitchen = dump["statics"]["MainGameController"];
  EXPECT_EQ(kitchen["deliveryQueueItems"], 1) << kitchen.dump();
  EXPECT_EQ(kitchen["deliveryQueueItemsContent"], nlohmann::json::array({1})) << kitchen.dump();

  // The p key, pressed through the window, pauses the game.
  EXPECT_EQ(dump["timeScale"], 1);
  EXPECT_EQ(paused["timeScale"], 0) << paused["log"].dump();

  SDL_Surface* picture = IMG_Load(shot.c_str());
  ASSERT_NE(picture, nullptr) << "no shot from the window: " << log;
  EXPECT_EQ(picture->w, 1280);
  EXPECT_EQ(picture->h, 720);
  SDL_FreeSurface(picture);
}

// A cooked patty pressed and dragged off at once, the press and the first
// move in one frame of the window: the press picks the patty where it went
// down, and the drag lands it on the plate.
TEST(WindowSession, APressPicksThePattyUnderItThoughTheMoveCameInTheSameFrame) {
  if (!HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is missing (tools/setup installs it)";
  const std::string setUp =
      "pref set gameMode text FREEPLAY\nload Game-qz\nstep 1\ndown PattyDispenser\nframes 2\n"
      "move Grill\nframes 2\nup\nstep 3.5\n";
  nlohmann::json layout;
  {
    testing::DriverSession session;
    layout = session.RunAndDump(setUp);
  }
  const std::string patty = ScreenPoint(layout, "Patty"),
                    plate = ScreenPoint(layout, "ServerPlate");
  ASSERT_FALSE(patty.empty() || plate.empty());
  std::istringstream xy(patty);
  float x = 0, y = 0;
  xy >> x >> y;
  TempFolder folder;
  std::ofstream(folder.File("patty.txt"))
      << setUp << "down " << patty << "\nmove " << x + 60 << " " << y + 60 << "\nframes 1\nmove "
      << plate << "\nframes 2\nup\nframes 2\ndump\nquit\n";
  const std::string command =
      "cd " + folder.path().string() + " && SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions=" +
      SANDPIPER_SOURCE_DIR "/tests/platform/sdl/system_libraries.supp" +
      " xvfb-run -a -s '-screen 0 1280x800x24' " + SANDPIPER_BINARY +
      " --play-script patty.txt --prefs prefs.sqlite3 > out.json 2> log.txt";
  const int status = std::system(command.c_str());
  const std::string log = ReadFile(folder.File("log.txt"));
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
  const nlohmann::json d = nlohmann::json::parse(ReadFile(folder.File("out.json")), nullptr, false);
  ASSERT_TRUE(d.is_object()) << log;
  EXPECT_EQ(d["statics"]["MainGameController"]["deliveryQueueItems"], 1) << log;
}

// Pause, the second exit page shows over the pause panel, "Download" under
// which "Btn-Menu" lies: the store address opens and the level stays, paused.
TEST(WindowSession, ADownloadOnTheExitPageOverThePausePanelOpensTheStoreAndKeepsTheLevel) {
  if (!HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is missing (tools/setup installs it)";
  testing::MakerPictures server;
  server.Put("alpha_icon.jpg", testing::EncodedPicture(64, 64));
  server.Config(testing::ConfigText(testing::Game("exit"), "", "",
                                    testing::Game("control") + "!" + testing::Game("alpha")));
  TempFolder folder;
  // A desktop whose address opener notes what it was given.
  const std::string opened = folder.File("opened.txt");
  std::ofstream(folder.File("xdg-open")) << "#!/bin/sh\necho \"$1\" >> " << opened << "\n";
  std::filesystem::permissions(folder.File("xdg-open"), std::filesystem::perms::owner_all);
  const std::string shot = folder.File("exit2.png");
  std::ofstream(folder.File("exit2.txt"))
      << "pref set gameMode text CAREER\npref set careerLevelID int 1\n"
      << "pref set careerGoalBallance int 100000\npref set careerAvailableTime int 300\n"
      << "pref set availableProducts int 1\npref set careerProduct_0 int 1\n"
      << "step 3.5\nload Game-qz\nstep 1\ntap PauseBtn\nframes 3\nshot " << shot
      << "\ntap ExitDownload1\nframes 3\nstep 1\ndump\nquit\n";
  const std::string command =
      "cd " + folder.path().string() + " && PATH=" + folder.path().string() +
      ":$PATH SDL_AUDIODRIVER=dummy "
      "LSAN_OPTIONS=print_suppressions=0:suppressions=" SANDPIPER_SOURCE_DIR
      "/tests/platform/sdl/system_libraries.supp" +
      " xvfb-run -a -s '-screen 0 1280x800x24' " + SANDPIPER_BINARY + " --server " + server.Base() +
      " --play-script exit2.txt --prefs prefs.sqlite3 > out.json 2> log.txt";
  const int status = std::system(command.c_str());
  const std::string log = ReadFile(folder.File("log.txt"));
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
  const nlohmann::json d = nlohmann::json::parse(ReadFile(folder.File("out.json")), nullptr, false);
  ASSERT_TRUE(d.is_object()) << log;
  EXPECT_EQ(d["scene"], "Game-qz") << log;
  EXPECT_EQ(d["timeScale"], 0);
  const nlohmann::json* pause = testing::FindObject(d, "PausePlane");
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ((*pause)["active"], true);
  EXPECT_EQ(ReadFile(opened), testing::StoreLink("alpha") + "\n") << log;
  SDL_Surface* picture = IMG_Load(shot.c_str());
  EXPECT_NE(picture, nullptr) << "no shot of the page: " << log;
  SDL_FreeSurface(picture);
}

}  // namespace
}  // namespace sp
