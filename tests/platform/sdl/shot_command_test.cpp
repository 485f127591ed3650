/*
 * Runs short driver scripts that end in "shot" and reads the written PNG back from disk, then
 * checks how desktop pictures are named. The fixture registers the command before a script can use
 * it, and files go to a temporary folder. The naming tests need no session, because the time is
 * passed in.
 */
#include "platform/sdl/shot_command.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/date_time.h"

#include "tests/common/driver_session.h"
#include "tests/platform/prefs/temp_folder.h"

namespace sp {
namespace {

class ShotCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShotCommand(); }
  // The size of a PNG file, or 0x0 when it is not one.
  static std::pair<int, int> PngSize(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return {0, 0};
    // The size is copied out before the surface is freed.
    std::pair<int, int> size{s->w, s->h};
    SDL_FreeSurface(s);
    return size;
  }
  testing::DriverSession session;
  TempFolder folder;
};

TEST_F(ShotCommandTest, WritesThePresentFrameAsAPngOfTheScreenSizeWithoutADisplay) {
  const std::string path = folder.File("start.png");
  auto answers = session.Run("start\nstep 0.1\nshot " + path);
  // The message is built only on failure, when there is a first answer to show.
  EXPECT_TRUE(answers.empty()) << answers.front().dump();
  EXPECT_EQ(PngSize(path), (std::pair{1280, 720}));
}

TEST_F(ShotCommandTest, FollowsAChangedScreenSize) {
  const std::string path = folder.File("small.png");
  auto answers = session.Run("start\nscreen 640 480\nstep 0.1\nshot " + path);
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(PngSize(path), (std::pair{640, 480}));
}

TEST_F(ShotCommandTest, AnswersAnErrorForNoPathOrAnUnwritablePath) {
  // The script carries on after the first error, so both shots answer.
  auto answers = session.Run("start\nshot\nshot " + folder.File("no/such/folder/x.png"));
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0]["error"], "shot needs a file path");
  EXPECT_NE(answers[1]["error"].get<std::string>().find("shot cannot write"), std::string::npos);
}

TEST(DesktopShotPath, NamesThePictureByDateAndTimeAndNeverReusesAName) {
  TempFolder folder;
  const std::string pictures = folder.File("Pictures/sandpiper-bistro");
  const int64_t noon = *ParseDateTime("2027-03-04 12:05:09");
  const std::string first = DesktopShotPath(pictures, noon);
  EXPECT_EQ(first, pictures + "/sandpiper-2027-03-04-120509.png");
  EXPECT_TRUE(std::filesystem::is_directory(pictures));
  // The suffix "-2" appears only once a file holds the first name.
  std::ofstream(first) << "taken";
  EXPECT_EQ(DesktopShotPath(pictures, noon), pictures + "/sandpiper-2027-03-04-120509-2.png");
}

TEST(DesktopShotPath, IsEmptyWhenTheFolderCannotBeMade) {
  TempFolder folder;
  // A plain file where a parent folder is needed makes creating the folder fail.
  std::ofstream(folder.File("file")) << "in the way";
  EXPECT_EQ(DesktopShotPath(folder.File("file/pictures"), 0), "");
}

}  // namespace
}  // namespace sp
