// The configuration checker: each section's fields and every default taken
// with its reason, and `sandpiper --check-config FILE` with its exit status.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ads/ads_config_check.h"
#include "ads/default_server_data.h"
#include "app/app_options.h"

namespace sp {
namespace {

// Checks the report that AdsConfigCheck::Check writes for a configuration text, and the exit
// status of the game binary for the same check. Texts are the sample's first line with one section
// replaced, or are written out whole, and go to the checker with app version "1.0". The result
// holds the report, the warning count, the parsed fields and a flag for texts that needed no
// default; expected lines are searched for as substrings. The command line test runs the built
// binary through a shell on files it writes and removes itself.
const std::string kSample = std::string(SANDPIPER_SOURCE_DIR) + "/tools/maker_server/sample";

// getline drops the final line break, so a test that wants one in the last section has to add it
// itself.
std::string SampleText() {
  std::ifstream in(kSample + "/config.txt");
  std::string line;
  std::getline(in, line);
  return line;
}

// The sample text with section `section` replaced.
std::string SampleWith(int section, const std::string& value) {
  // The value replaces the whole section, label included, but not the "#" around it. The section
  // must exist: a failed find gives npos, and npos + 1 wraps to 0, the start of the text.
  std::string text = SampleText();
  size_t from = 0;
  for (int i = 0; i < section; ++i) from = text.find('#', from) + 1;
  const size_t to = text.find('#', from);
  // Section 18 has no "#" after it, so the npos count replaces up to the end of the text.
  return text.replace(from, to == std::string::npos ? std::string::npos : to - from, value);
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

struct CheckCase {
  const char* what;
  std::string text;
  std::vector<std::string> says;  // lines the report must hold
};

TEST(AdsConfigCheck, NamesEachDefaultWithItsReasonUnderItsSection) {
  // The expected lines pin the layout too: two leading blanks mark a line inside a section. In the
  // last case the 45 characters of the page stand whole in the section line, while the reason
  // quotes the first 40 and then "...".
  const std::vector<CheckCase> cases = {
      {"missing sections",
       "sno:1#comId:a#appId:b",
       {"section 3 (address (url)): missing",
        "  default taken: missing: the text has only sections 0 to 2",
        "section 18 (versions without ads): missing"}},
      {"unparsable number",
       SampleWith(5, "timing:interstitial:2min|video:30"),
       {"  interstitial (seconds) = 30",
        "  default taken: interstitial \"2min\" is not a whole number of seconds; using 30"}},
      {"not a switch word",
       SampleWith(11, "banner:YES"),
       {"  showBanner = off", "  default taken: \"YES\" is not a switch word"}},
      {"\";\" before the visitor section",
       SampleWith(3, "url:market://details?id=a;b"),
       {"  default taken: a \";\" in an earlier section shifts the visitor items"}},
      {"a version entry that disables ads",
       SampleWith(18, "versions:0.9;1.0"),
       {"  version = \"1.0\"", "  default taken: version \"1.0\" is this app's version"}},
      {"an error page",
       "<html><body>Service unavailable</body></html>",
       {"section 0 (serial number (sno)): \"<html><body>Service unavailable</body></html>\"",
        "  default taken: \"<html><body>Service unavailable</body></...\" is not a whole number"}},
  };
  for (const CheckCase& c : cases) {
    const AdsConfigCheck::Result r = AdsConfigCheck::Check(c.text, "1.0");
    EXPECT_FALSE(r.allFromText) << c.what;
    for (const std::string& line : c.says)
      EXPECT_TRUE(Contains(r.report, line)) << c.what << "\n" << r.report;
    EXPECT_TRUE(Contains(r.report, "took a default instead of the text")) << c.what;
  }
}

TEST(AdsConfigCheck, WarnsOfLineBreaksAndBlanksTheGameKeepsInTheValues) {
  // The break added to the sample's text lands in its last version entry, which is why "0.0.1" is
  // the value reported there.
  const std::vector<CheckCase> cases = {
      {"an editor's final line break",
       SampleText() + "\n",
       {"  version = \"0.0.1\\n\"",
        "  warning: version \"0.0.1\\n\" carries a line break, which the game compares "
        "exactly: it never matches"}},
      {"a carriage return",
       SampleWith(18, "versions:1.0\r"),
       {"  warning: version \"1.0\\r\" carries a carriage return"}},
      {"a blank after a page value",
       SampleWith(4,
                  "pages:menu:ad |settings:0|levelSel:c|upgrade:0|store:0|loading:OFF|modeSel:0|"
                  "levelCom:ui|levelFail:u|gameWin:0|paused:0|other:0"),
       {"  warning: menu \"ad \" begins or ends with a blank, which the game compares exactly"}},
      {"a line break in a store link",
       SampleWith(6, "exit:comId:com.x|appId:x|url:market://details?id=x\n|image:_icon|show:Yes"),
       {"  warning: exitGame url \"market://details?id=x\\n\" carries a line break, which the "
        "game keeps as it is"}},
  };
  for (const CheckCase& c : cases) {
    const AdsConfigCheck::Result r = AdsConfigCheck::Check(c.text, "1.0");
    // One flawed value per text must give exactly one warning, so a check that also fired on the
    // neighbouring sections would fail here.
    EXPECT_EQ(r.warnings, 1) << c.what << "\n" << r.report;
    EXPECT_FALSE(r.Clean()) << c.what;
    for (const std::string& line : c.says)
      EXPECT_TRUE(Contains(r.report, line)) << c.what << "\n" << r.report;
    EXPECT_TRUE(Contains(r.report, "1 value(s) carry a line break or a blank")) << c.what;
  }
  // The version entry with its line break does not switch ads off, in the game or here.
  const AdsConfigCheck::Result kept = AdsConfigCheck::Check(SampleWith(18, "v:1.0\n"), "1.0");
  // "1.0\n" differs from "1.0", so the version step does not fire and the sample's rewarded video
  // switch stays on.
  EXPECT_TRUE(kept.parsed.showRewardedVideo);
  EXPECT_FALSE(Contains(kept.report, "is this app's version"));
}

TEST(AdsConfigCheck, ShowsEveryFieldOfAGoodText) {
  const AdsConfigCheck::Result r = AdsConfigCheck::Check(SampleText(), "1.0");
  EXPECT_TRUE(r.allFromText) << r.report;
  for (const char* line :
       {"section 4 (ad pages): ", "  levelCom = \"ui\"", "  loading = \"OFF\"",
        "  video (seconds) = 30", "  record 4: comId \"com.sandpiper.meadowicecream\"",
        "  country = \"New Zealand\"", "section 17 (unused): not read by the game",
        "Every field was read from the text."})
    EXPECT_TRUE(Contains(r.report, line)) << line << "\n" << r.report;
  EXPECT_FALSE(Contains(r.report, "default taken"));
}

// Runs the game binary with `args`; its exit status and standard output.
std::pair<int, std::string> RunGame(const std::string& args) {
  // Standard error is merged into the output, so a message is found whichever stream the game
  // writes it to.
  const std::string command = std::string(SANDPIPER_BINARY) + " " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  // Reads until the game closes its end; stopping early could leave it blocked on a full pipe or
  // ended by a signal.
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = pclose(pipe);
  // A run ended by a signal gives -1, which matches none of the expected statuses.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(AdsConfigCheck, TheFlagExitsWithZeroOnlyWhenEveryFieldWasRead) {
  const std::filesystem::path bad =
      std::filesystem::temp_directory_path() / "sandpiper_check_config_test.txt";
  // The unnamed stream closes at the end of the statement, so the text is on disk before the game
  // reads it.
  std::ofstream(bad) << "sno:1#comId:a";
  const std::filesystem::path broken =
      std::filesystem::temp_directory_path() / "sandpiper_check_config_break_test.txt";
  std::ofstream(broken) << SampleText() << "\n";
  // Status 0 means every field was read, 1 that a default was taken or a value carries a line
  // break, and 2 that the path cannot be read as a file.
  struct {
    std::string file;
    int status;
    const char* says;
  } cases[] = {
      {kSample + "/config.txt", 0, "Every field was read from the text."},
      {std::string(SANDPIPER_SOURCE_DIR) + "/ads/resources/default_server_data.txt", 0,
       "  levelCom = \"ui\""},
      {bad.string(), 1, "section 2 (app id (appId)): missing"},
      {broken.string(), 1, "carries a line break"},
      {"/no/such/config.txt", 2, "cannot read the configuration file /no/such/config.txt"},
      {kSample, 2, ": not a file"},
  };
  for (const auto& c : cases) {
    const auto [status, out] = RunGame("--check-config " + c.file);
    EXPECT_EQ(status, c.status) << c.file << "\n" << out;
    EXPECT_TRUE(Contains(out, c.says)) << out;
  }
  // Reached even after a mismatch, because the loop uses EXPECT and not ASSERT.
  std::filesystem::remove(bad);
  std::filesystem::remove(broken);
}

TEST(AdsConfigCheck, FlagsTakeTheirValues) {
  std::string error;
  // A value may be the next argument or follow "=", and one with blanks and slashes arrives whole.
  auto o = ParseAppOptions({"--check-config", "c.txt", "--os=Android OS 4.4.2 / API-19"}, &error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->checkConfig, "c.txt");
  EXPECT_EQ(o->os, "Android OS 4.4.2 / API-19");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--check-config"}, {"--os"}, {"--os="}}) {
    EXPECT_FALSE(ParseAppOptions(args, &error)) << args[0];
    // The error must name the flag without its "=": "--os=" is cut to "--os", while an argument
    // with no "=" is searched for in full.
    EXPECT_TRUE(Contains(error, args[0].substr(0, args[0].find('=')))) << error;
  }
}

}  // namespace
}  // namespace sp
