/*
 * Checks the generator's exact sequence, the bounds of its ranges and their spread, with fixed
 * seeds so that a failure repeats.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

namespace sp {
namespace {

TEST(Random, MatchesThePcg32ReferenceSequence) {
  // The published first outputs for initial state 42 on stream 54.
  Random r(42);
  for (uint32_t expected :
       {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu})
    EXPECT_EQ(r.Next(), expected);
}

TEST(Random, RangesStayInBounds) {
  Random r(7);
  for (int i = 0; i < 10000; ++i) {
    const int v = r.Range(-3, 4);
    EXPECT_GE(v, -3);
    EXPECT_LT(v, 4);
    const float f = r.Range(1.5f, 2.5f);
    EXPECT_GE(f, 1.5f);
    EXPECT_LE(f, 2.5f);
  }
  // An empty or reversed range gives its low end.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(Random, EveryValueOfASmallRangeComesUp) {
  Random r(3);
  int seen[6] = {};
  for (int i = 0; i < 6000; ++i) ++seen[r.Range(0, 6)];
  // 6000 draws over six values average 1000 each.
  for (int count : seen) EXPECT_GT(count, 800);
}

}  // namespace
}  // namespace sp
