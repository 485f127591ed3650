// sandpiper-layers on small fixture trees: the edges a layers file allows pass,
// a wrong include and a faulty layers file are reported with their place.
#include "tools/layer_check/layer_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/platform/prefs/temp_folder.h"

namespace sp {
namespace {

using Files = std::vector<std::pair<std::string, std::string>>;  // path, text

// Each line gives a name, its folders and, after the arrow, the layers it may include. The folder
// of common lies inside that of mid, so a file there has to be matched to the deeper folder.
// Nothing follows its arrow, so common may include neither mid nor low.
constexpr const char* kLayers =
    "# top first\n"
    "top     top          -> mid low\n"
    "mid     mid          -> common low\n"
    "common  mid/common   ->\n"
    "low     low          ->\n";

// A tree where every include is allowed: top sees mid and low, mid sees the
// layer nested in its folder and low, which sees nothing but itself.
const Files kSoundTree = {
    {"top/game.cpp", "#include \"mid/menu.h\"\n#include \"low/clock.h\"\n"},
    {"mid/menu.h", "#pragma once\n#include \"low/clock.h\"\n#include \"mid/common/tap.h\"\n"},
    {"mid/common/tap.h", "#pragma once\n#include <vector>\n#include \"mid/common/ease.h\"\n"},
    {"mid/common/ease.h", "#pragma once\n"},
    {"low/clock.h", "#pragma once\n// #include \"top/game.h\" is a comment\n"},
};

// This writes the files and the layers file to a new folder and returns the problems found there,
// in which an empty list means a sound tree.
std::vector<std::string> Check(const Files& files, const std::string& layers = kLayers) {
  TempFolder root;
  Files all = files;
  all.emplace_back("layers.txt", layers);
  for (const auto& [path, text] : all) {
    const std::filesystem::path file = root.path() / path;
    // The parent folders must exist before the stream opens, or nothing would be written. For
    // layers.txt the parent is the root itself, and creating a folder that exists is no error.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  return LayerCheck(root.path()).Run();
}

// The sound tree is copied and one file is added, so a problem that Check then reports comes from
// that file.
Files With(std::string path, std::string text) {
  Files files = kSoundTree;
  files.emplace_back(std::move(path), std::move(text));
  return files;
}

// An empty result also shows that the commented-out include in low/clock.h is ignored, since low
// may not include top.
TEST(LayerCheck, AcceptsATreeWhoseIncludesTheFileAllows) {
  EXPECT_EQ(Check(kSoundTree), std::vector<std::string>{});
}

TEST(LayerCheck, ReportsEveryForbiddenIncludeWithItsPlace) {
  struct Case {
    const char* path;
    const char* text;
    const char* problem;
  };
  const Case cases[] = {
      {"low/up.cpp", "#include <string>\n\n#include \"mid/menu.h\"\n",
       "low/up.cpp:3: low may not include mid (mid/menu.h)"},
      {"mid/common/back.h", "  #  include \"mid/menu.h\"\n",
       "mid/common/back.h:1: common may not include mid (mid/menu.h)"},
      {"mid/skip.cpp", "#include \"low/clock.h\"\n#include \"top/game.h\"\n",
       "mid/skip.cpp:2: mid may not include top (top/game.h)"},
      {"top/stray.cpp", "#include \"elsewhere/thing.h\"\n",
       "top/stray.cpp:1: includes elsewhere/thing.h, which is in no layer"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Check(With(c.path, c.text)), std::vector<std::string>{c.problem}) << c.path;
}

TEST(LayerCheck, ReportsAFaultyLayersFileBeforeAnyInclude) {
  struct Case {
    const char* layers;
    const char* problem;
  };
  // The order of the lines is the order of the layers, so mid may not name top, which stands above
  // it. A folder used twice is reported at its second line. The last case has no arrow, so the
  // checker cannot tell folders from layers.
  const Case cases[] = {
      {"top top -> mid\nmid mid -> top\n",
       "layers.txt:2: mid may only name layers below it, not top"},
      {"top top -> middle\nmid mid ->\n", "layers.txt:1: top names no layer \"middle\""},
      {"top top -> mid\nmid top ->\n", "layers.txt:2: folder top is in two layers"},
      {"top top mid low\n", "layers.txt:1: needs \"NAME FOLDER... -> LAYER...\""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Check(With("low/up.cpp", "#include \"top/game.h\"\n"), c.layers),
              std::vector<std::string>{c.problem})
        << c.layers;
}

TEST(LayerCheck, CountsWhatItRead) {
  TempFolder root;
  std::filesystem::create_directories(root.path() / "low");
  std::ofstream(root.path() / "layers.txt") << "low low ->\n";
  std::ofstream(root.path() / "low" / "a.h") << "#include \"low/b.h\"\n";
  std::ofstream(root.path() / "low" / "b.h") << "#pragma once\n";
  std::ofstream(root.path() / "low" / "notes.txt") << "#include \"low/zzz.h\"\n";
  // The checker is kept in a variable here, unlike in Check, because its counters are read after
  // Run.
  LayerCheck check(root.path());
  EXPECT_TRUE(check.Run().empty());
  // The two headers count, while layers.txt and notes.txt do not. The include in notes.txt is not
  // counted either, which leaves the one in a.h.
  EXPECT_EQ(check.filesRead(), 2u);
  EXPECT_EQ(check.includesRead(), 1u);
}

}  // namespace
}  // namespace sp
