// OpenUrl: only http, https and market addresses leave the app, as one
// open_url effect; anything else is refused with a log line.
#include "platform/sdk/open_url.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdl/desktop_url_opener.h"

#include "tests/common/runtime_fixture.h"

namespace sp {
namespace {

using OpenUrlTest = testing::RuntimeTest;

TEST_F(OpenUrlTest, OpenableAddressesLeaveAsOneEffectEach) {
  for (const char* url : {"http://sandpiper.example/a", "https://sandpiper.example/b?x=1&y=2",
                          "market://details?id=com.sandpiper.bistro"}) {
    EXPECT_TRUE(OpenUrl(url)) << url;
    // Taking the effects also empties the list, so a count of one belongs to this address and not
    // to the sum of the loop.
    const std::vector<Effect> effects = TakeEffects();
    ASSERT_EQ(effects.size(), 1u) << url;
    EXPECT_EQ(effects[0].kind, "open_url");
    ASSERT_EQ(effects[0].fields.size(), 1u);
    EXPECT_EQ(effects[0].fields[0].first, "url");
    EXPECT_EQ(std::get<std::string>(effects[0].fields[0].second), url);
  }
  // The log is read once after the loop, so a line from any of the three addresses would fail
  // here.
  EXPECT_TRUE(TakeLogLines().empty());
}

TEST_F(OpenUrlTest, OtherAddressesAreRefusedWithALogLineAndNothingLeaves) {
  for (const char* url : {"", "http://", "market://", "file:///etc/passwd", "javascript:alert(1)",
                          "ftp://host/x", "HTTPS://sandpiper.example", " https://sandpiper.example",
                          "sandpiper.example", "intent://scan#Intent;end", "-https://x"}) {
    EXPECT_FALSE(OpenUrl(url)) << url;
    EXPECT_TRUE(TakeEffects().empty()) << url;
    const std::vector<std::string> lines = TakeLogLines();
    ASSERT_EQ(lines.size(), 1u) << url;
    EXPECT_NE(lines[0].find("OpenUrl refused"), std::string::npos) << lines[0];
  }
}

TEST_F(OpenUrlTest, AnAddressTheDeviceCannotOpenIsToldAndDoesNotLeave) {
  // The opener stands in for the device, and its false answer is what OpenUrl must turn into a
  // failure.
  SetUrlOpener([](const std::string&) { return false; });
  const bool opened = OpenUrl("https://sandpiper.example/video");
  // The opener is taken out before the checks, because a failed ASSERT leaves the test at once and
  // would otherwise leave it installed.
  SetUrlOpener(nullptr);
  EXPECT_FALSE(opened);
  const std::vector<Effect> effects = TakeEffects();
  // The single effect is the notice to the player, so no open_url effect was sent beside it.
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0].kind, "notice");
  EXPECT_EQ(std::get<std::string>(effects[0].fields[0].second),
            "The page could not be opened: https://sandpiper.example/video");
}

// The window's hand-over to the desktop. Neither case starts a program.
TEST_F(OpenUrlTest, TheDesktopRefusesOtherSchemesBeforeStartingAnything) {
  // This calls the desktop function directly, past OpenUrl, so it shows that the hand-over checks
  // the scheme by itself.
  EXPECT_FALSE(OpenUrlOnDesktop("file:///etc/passwd"));
  const std::vector<std::string> lines = TakeLogLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            "desktop: not opening \"file:///etc/passwd\": only http, https and market "
            "addresses open");
}

// An xdg-open of this test's own making, first on PATH, that ends with `status` or runs on.
class FakeXdgOpen {
 public:
  explicit FakeXdgOpen(const std::string& body) {
    // mkdtemp writes the folder's real name over the six X characters, so the pattern must be a
    // string that can be changed.
    std::string pattern = (std::filesystem::temp_directory_path() / "sp-xdg-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder_ = pattern;
    const std::filesystem::path program = folder_ / "xdg-open";
    // The stream is a temporary that closes at the end of the statement, so the script is complete
    // and no longer open for writing when it is run.
    std::ofstream(program) << "#!/bin/sh\n" << body << "\n";
    // A new file has no execute permission, and without it the search along PATH would not start
    // this script.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    saved_ = path ? path : "";
    // The old PATH stays behind the new folder, because a script body such as "sleep 3" still
    // needs the system's programs.
    setenv("PATH", (folder_.string() + ":" + saved_).c_str(), 1);
  }
  ~FakeXdgOpen() {
    setenv("PATH", saved_.c_str(), 1);
    // The form of remove_all that takes an error code is used so that a failed clean-up does not
    // throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

 private:
  std::filesystem::path folder_;
  std::string saved_;
};

TEST_F(OpenUrlTest, TheDesktopAnswersWhetherXdgOpenFoundABrowser) {
  // The verdict comes from the exit status: 0 counts as opened, 3 and 4 as not opened.
  const struct {
    const char* body;
    bool opened;
  } cases[] = {
      {"exit 0", true},
      {"echo 'no method available' >&2; exit 3", false},
      {"exit 4", false},
      {"sleep 3", true},  // still busy after the verdict time: a browser started
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // The fake lives for one round, so PATH is restored and its folder removed before the next
    // body is installed.
    FakeXdgOpen fake(c.body);
    EXPECT_EQ(OpenUrlOnDesktop("https://sandpiper.example/page"), c.opened);
    // The lines of this case are dropped here; the test is about the answer alone.
    TakeLogLines();
  }
}

TEST_F(OpenUrlTest, AHandOverThatCannotStartIsLoggedAndTheGameGoesOn) {
  const char* path = std::getenv("PATH");
  // The value is copied because the setenv below may invalidate the pointer that getenv returned.
  const std::string saved = path ? path : "";
  setenv("PATH", "/nonexistent-sandpiper-test-dir", 1);  // no xdg-open to be found
  const bool opened = OpenUrlOnDesktop("https://sandpiper.example/page");
  // PATH is put back before the checks, so a failing one cannot leave the later tests without
  // their programs.
  setenv("PATH", saved.c_str(), 1);
  EXPECT_FALSE(opened);
  const std::vector<std::string> lines = TakeLogLines();
  ASSERT_EQ(lines.size(), 1u);
  // The comparison is a prefix test, which leaves the text after the address free.
  EXPECT_EQ(lines[0].rfind("desktop: could not start xdg-open for "
                           "\"https://sandpiper.example/page\"",
                           0),
            0u)
      << lines[0];
}

}  // namespace
}  // namespace sp
