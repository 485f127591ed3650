// A short run of the fuzz target's properties: every prefix of the sample and
// built-in texts (a reply cut at any byte) and seeded random texts.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

#include "ads/default_server_data.h"
#include "fuzz/ads_config_properties.h"

namespace sp {
namespace {

constexpr int kRandomInputs = 20000;

TEST(AdsDataHelperFuzz, EveryPrefixOfAGoodTextKeepsTheProperties) {
  std::ifstream in(std::string(SANDPIPER_SOURCE_DIR) + "/tools/maker_server/sample/config.txt");
  std::string sample;
  std::getline(in, sample);
  ASSERT_GT(sample.size(), 1000u);
  for (const std::string& text : {sample, std::string(DefaultServerData())})
    for (size_t n = 0; n <= text.size(); ++n) {
      const std::string error = fuzz::AdsConfigPropertyError(std::string_view(text).substr(0, n));
      ASSERT_EQ(error, "") << "prefix of " << n << " bytes";
    }
}

TEST(AdsDataHelperFuzz, SeededRandomTextsKeepTheProperties) {
  std::mt19937_64 random(20261223);
  for (int i = 0; i < kRandomInputs; ++i) {
    const std::string text = fuzz::RandomConfigText(random);
    const std::string error = fuzz::AdsConfigPropertyError(text);
    ASSERT_EQ(error, "") << "input " << i << ": " << ::testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace sp
