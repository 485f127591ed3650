// A short seeded run of the driver's fuzz properties: scripts from the
// driver's grammar, with numbers past the ends of what each command can do
// and bytes mutated, run on the whole game (tools/fuzz-driver runs longer).
#include <gtest/gtest.h>

#include <random>

#include "fuzz/driver_properties.h"

namespace sp {
namespace {

constexpr int kScripts = 60;
constexpr int kLinesEach = 50;

TEST(DriverFuzz, SeededScriptsAreAnsweredLineByLineWithoutAFault) {
  std::mt19937_64 random(20261224);
  for (int i = 0; i < kScripts; ++i) {
    const std::string script = fuzz::RandomDriverScript(random, kLinesEach);
    const std::string error = fuzz::DriverScriptPropertyError(script);
    ASSERT_EQ(error, "") << "script " << i << ":\n" << script;
  }
}

}  // namespace
}  // namespace sp
