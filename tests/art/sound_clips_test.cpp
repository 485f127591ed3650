#include "art/sound_clips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace sp {
namespace {

// Effects are short, so each can be made when first played; the background
// tune is the one that loops.
TEST(SoundClips, EveryClipIsShortAudibleAndWithinRange) {
  ASSERT_FALSE(ClipIds().empty());
  for (const std::string& id : ClipIds()) {
    const std::vector<float> s = SynthesizeClip(id);
    SCOPED_TRACE(id);
    ASSERT_FALSE(s.empty());
    const double longest = ClipLoops(id) ? 10 : 1.5;  // seconds
    EXPECT_LE(s.size(), static_cast<size_t>(longest * kClipSampleRate));
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.05f);
    EXPECT_LE(peak, 1.0f);
    EXPECT_LT(std::abs(s.back()), 0.05f) << "ends with a click";
    EXPECT_LT(std::abs(s.front()), 0.05f) << "starts with a click";
  }
}

TEST(SoundClips, TheSameIdAlwaysSoundsTheSame) {
  // Compares the vectors sample by sample, so any randomness in a clip must start from a fixed
  // seed.
  EXPECT_EQ(SynthesizeClip("fry"), SynthesizeClip("fry"));
}

TEST(SoundClips, AnUnknownIdHasNoSamples) {
  EXPECT_TRUE(SynthesizeClip("no_such_clip").empty());
}

}  // namespace
}  // namespace sp
