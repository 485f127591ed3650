// The balance tool on two levels and two seeds: it plays the games in its
// workers and writes the table with every column, and the chart.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A file that cannot be opened gives an empty string, so a report the tool did not write fails the
// content checks below instead of throwing here.
std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text, const std::string& start) {
  std::vector<std::string> found;
  std::istringstream in(text);
  // rfind with position 0 can match only at the start of the line, so this is a prefix test and
  // text further along a line does not count.
  for (std::string line; std::getline(in, line);)
    if (line.rfind(start, 0) == 0) found.push_back(line);
  return found;
}

TEST(BalanceTool, TwoLevelsTwoSeedsGiveTheTableAndTheChart) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // output.
  const std::filesystem::path out =
      std::filesystem::temp_directory_path() / ("balance_test_" + std::to_string(getpid()));
  std::filesystem::create_directories(out);
  const std::string command = std::string(SANDPIPER_BALANCE) +
                              " --levels 1,2 --seeds 2 --jobs 2 --out " + out.string() +
                              " > /dev/null";
  // The status is 0 only when the shell could run the tool and the tool itself exited with 0, so
  // the files are read only after a successful run.
  ASSERT_EQ(std::system(command.c_str()), 0) << "the perfect player lost a game or missed a star";

  const std::string md = Read(out / "balance.md");
  const std::vector<std::string> header = Lines(md, "| level |");
  ASSERT_EQ(header.size(), 1u) << md;
  for (const char* column :
       {"| time (s) |", "| goal |", "perfect won", "perfect money min / mean", "perfect s to goal",
        "perfect lives used", "casual won", "casual money min / mean", "casual s to goal",
        "casual lives used", "s left for 2 / 3 stars", "perfect stars", "casual stars"})
    EXPECT_NE(header[0].find(column), std::string::npos) << column;
  // Level 1's star marks, and three stars in each of the perfect player's games.
  const std::vector<std::string> one = Lines(md, "| 1 | 120 | 300 | 75 / 80 | 2/2 |");
  ASSERT_EQ(one.size(), 1u) << md;
  EXPECT_NE(one[0].find("| 3.00 (3) |"), std::string::npos) << one[0];
  EXPECT_EQ(Lines(md, "| 2 |").size(), 1u) << md;
  // Level 3 was not asked for with --levels, so it must have no row.
  EXPECT_EQ(Lines(md, "| 3 |").size(), 0u) << md;
  // 2 levels x 2 seeds x 2 skills (perfect and casual) = 8 games.
  EXPECT_NE(md.find("8 games"), std::string::npos) << md;

  const std::string svg = Read(out / "balance.svg");
  EXPECT_EQ(svg.rfind("<svg", 0), 0u);
  // Lines looks at line starts, so the tool must begin a new line for each polyline to be counted.
  EXPECT_EQ(Lines(svg, "<polyline").size(), 2u) << "one line per skill";
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
  std::filesystem::remove_all(out);
}

}  // namespace
