/*
 * Holds ParseNumber to its contract for double, float, int32_t and uint64_t: the whole text must
 * be one number in range, the return value says whether it was, and a refused floating-point text
 * leaves the output as it was. Outputs start at values no case expects, so a parser that returns
 * true without writing is caught too.
 */
#include "engine/parse_number.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace sp {
namespace {

TEST(ParseNumber, ReadsPlainDecimalsAsTheCompilerReadsLiterals) {
  struct Case {
    const char* text;
    double value;
  };
  for (const Case& c : {Case{"0", 0.0}, Case{"-0.5", -0.5}, Case{".25", 0.25}, Case{"7.", 7.0},
                        Case{"0.1", 0.1}, Case{"1e3", 1e3}, Case{"2.5E-2", 2.5e-2},
                        Case{"1e+2", 1e2}, Case{"123456789.123456789", 123456789.123456789},
                        Case{"0.30000000000000004", 0.30000000000000004}}) {
    double out = -1;
    ASSERT_TRUE(ParseNumber(c.text, out)) << c.text;
    EXPECT_EQ(out, c.value) << c.text;
  }
  float f = 0;
  ASSERT_TRUE(ParseNumber("0.1", f));
  EXPECT_EQ(f, 0.1f);  // rounded once, to float, not through double
  // Just above the half-way point between two floats: through double it would
  // land on the half-way point and round down.
  ASSERT_TRUE(ParseNumber("1.000000059604644776258012708", f));
  EXPECT_EQ(f, 1.000000059604644776258012708f);
  // The floats on either side are 1 and about 1.00000012; only the upper one is right here.
  EXPECT_GT(f, 1.0f);
}

TEST(ParseNumber, RefusesEveryOtherTextAndLeavesTheValue) {
  for (const char* bad :
       {"",    "-",  ".",   "-.",   "+1",  " 1",       "1 ",    "1,5",    "1.2.3", "0x10", "1e",
        "1e+", "e5", "inf", "-inf", "nan", "infinity", "1e999", "-1e999", "5s",    "1_000"}) {
    double out = 42;
    EXPECT_FALSE(ParseNumber(bad, out)) << bad;
    EXPECT_EQ(out, 42) << bad;
  }
  float f = 42;
  // The largest float is about 3.4e38, so this text fits a double but must be refused here.
  EXPECT_FALSE(ParseNumber("1e39", f));  // beyond float
  EXPECT_EQ(f, 42);
}

TEST(ParseNumber, ReadsWholeIntegersInRange) {
  int32_t i = 0;
  EXPECT_TRUE(ParseNumber("-2147483648", i));
  EXPECT_EQ(i, INT32_MIN);
  // The first number is one past INT32_MAX; "1.0" is refused although its value is whole.
  for (const char* bad : {"", "2147483648", "1.0", "+1", "12a", " 1"})
    EXPECT_FALSE(ParseNumber(bad, i)) << bad;
  uint64_t u = 0;
  EXPECT_TRUE(ParseNumber("18446744073709551615", u));
  EXPECT_EQ(u, UINT64_MAX);
  // A minus sign must not wrap round to the largest unsigned value.
  EXPECT_FALSE(ParseNumber("-1", u));
}

}  // namespace
}  // namespace sp
