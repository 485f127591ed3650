/*
 * Checks that times in seconds survive being written as text and read back, and that text in
 * another form is refused.
 */
#include "engine/date_time.h"

#include <gtest/gtest.h>

namespace sp {
namespace {

TEST(DateTime, RoundTripsToTheSecond) {
  // The negative value lies before 1970: -86401 is 1969-12-30 23:59:59.
  for (int64_t s : {int64_t{0}, int64_t{951782400} /* 2000-02-29 */, int64_t{1798761599},
                    int64_t{4102444800}, int64_t{-86401}}) {
    auto back = ParseDateTime(FormatDateTime(s));
    ASSERT_TRUE(back) << FormatDateTime(s);
    EXPECT_EQ(*back, s);
  }
  // 3661 s is 1 h, 1 min and 1 s after midnight.
  EXPECT_EQ(FormatDateTime(951782400 + 3661), "2000-02-29 01:01:01");
}

// The last string has the same 19 characters as a valid time, so checking the length is not
// enough.
TEST(DateTime, RefusesAnythingButTheOneForm) {
  for (const char* bad : {"", "2026-12-23", "2026-12-23T10:00:00", "2026-13-01 00:00:00",
                          "2026-02-30 00:00:00", "2026-12-23 24:00:00", "2026-12-23 10:60:00",
                          "2026-12-23 10:00:0x", " 2026-12-23 10:00:00", "garbage text here!!"})
    EXPECT_FALSE(ParseDateTime(bad)) << bad;
}

}  // namespace
}  // namespace sp
