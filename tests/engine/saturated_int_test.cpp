// The float-to-int conversion for values input can reach.
#include <gtest/gtest.h>

#include <limits>

#include "engine/types.h"

namespace sp {
namespace {

// Fractions are cut towards zero, so -2.9 gives -2 and not -3. Values beyond int, infinities
// included, stop at the nearer end and NaN gives 0; a plain cast of any of those would be
// undefined behaviour in C++.
TEST(SaturatedInt, TruncatesWithinIntAndHoldsAtItsEnds) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    int expected;
  } cases[] = {{2.9, 2},
               {-2.9, -2},
               {-0.5, 0},
               {2147483646.5, 2147483646},
               {2147483647.0, 2147483647},
               {3.4e38, 2147483647},
               {kInf, 2147483647},
               {-2147483648.0, std::numeric_limits<int>::min()},
               {-1e308, std::numeric_limits<int>::min()},
               {-kInf, std::numeric_limits<int>::min()},
               {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& c : cases) EXPECT_EQ(SaturatedInt(c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace sp
