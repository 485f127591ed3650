/*
 * Checks mixing as plain arithmetic on short clips, then playback through a mixer that opens SDL's
 * dummy audio driver. The mixing tests convert floats with ToSamples and point voices at the
 * result, so those samples must outlive the Mix calls. Mix writes the output buffer and also edits
 * the voice list, advancing positions and erasing finished voices.
 */
#include "platform/sdl/audio_mixer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/common/runtime_fixture.h"

namespace sp {
namespace {

using Voice = AudioMixer::Voice;

TEST(AudioMixer, AddsVoicesAtTheirVolumeTimesTheirKindsGain) {
  const auto a = AudioMixer::ToSamples(std::vector<float>(8, 0.5f)),
             b = AudioMixer::ToSamples(std::vector<float>(8, 0.25f));
  std::vector<Voice> voices{{&a, 0, 1, false, false, {}}, {&b, 0, 0.5f, false, false, {}}};
  float out[4];
  AudioMixer::Mix(voices, {0.5f, 1}, out, 4);
  // For example, 0.5 * 1 * 0.5 + 0.25 * 0.5 * 0.5 = 0.3125; both voices are effects, so the music
  // gain of 1 plays no part.
  for (float s : out) EXPECT_FLOAT_EQ(s, 0.5f * (0.5f + 0.125f));
  EXPECT_EQ(voices[0].at, 4u);
}

TEST(AudioMixer, MusicAndSoundEffectsFollowTheirOwnGains) {
  const auto tune = AudioMixer::ToSamples(std::vector<float>(4, 0.5f)),
             tap = AudioMixer::ToSamples(std::vector<float>(4, 0.25f));
  std::vector<Voice> voices{{&tune, 0, 1, true, true, {}}, {&tap, 0, 1, false, false, {}}};
  float out[2];
  AudioMixer::Mix(voices, {.effects = 0, .music = 0.5f}, out, 2);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  AudioMixer::Mix(voices, {.effects = 1, .music = 0}, out, 2);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
}

TEST(AudioMixer, DropsVoicesThatEndedAndLeavesSilenceAfterThem) {
  const auto shortClip = AudioMixer::ToSamples(std::vector<float>(3, 0.5f));
  std::vector<Voice> voices{{&shortClip, 0, 1, false, false, {}}};
  // Left uninitialised, so the zeros expected after the clip must be written by Mix itself.
  float out[5];
  AudioMixer::Mix(voices, {}, out, 5);
  EXPECT_FLOAT_EQ(out[2], 0.5f);
  EXPECT_FLOAT_EQ(out[3], 0);
  EXPECT_FLOAT_EQ(out[4], 0);
  EXPECT_TRUE(voices.empty());
}

TEST(AudioMixer, LoopingVoicesWrapAround) {
  const auto clip = AudioMixer::ToSamples({0.1f, 0.2f});
  std::vector<Voice> voices{{&clip, 0, 1, true, false, {}}};
  float out[5];
  AudioMixer::Mix(voices, {}, out, 5);
  // 0.1 has no exact 16-bit value, hence the tolerance.
  EXPECT_NEAR(out[2], 0.1f, 1e-4);
  EXPECT_NEAR(out[3], 0.2f, 1e-4);
  ASSERT_EQ(voices.size(), 1u);
  // Five samples from a clip of two read positions 0, 1, 0, 1, 0, leaving 1 next.
  EXPECT_EQ(voices[0].at, 1u);
}

TEST(AudioMixer, KeepsSamplesAsSixteenBitIntegersWithinTheirRange) {
  // The scale is 32768, so 0.5 gives 16384, while 1 would give 32768 and is clamped to 32767.
  EXPECT_EQ(AudioMixer::ToSamples({0, 0.5f, -1, 1, 1.5f, -2}),
            (AudioMixer::Samples{0, 16384, -32768, 32767, 32767, -32768}));
}

TEST(AudioMixer, ClampsTheSumToTheSampleRange) {
  const auto loud = AudioMixer::ToSamples(std::vector<float>(4, 0.9f));
  std::vector<Voice> voices{{&loud, 0, 1, false, false, {}}, {&loud, 0, 1, false, false, {}}};
  float out[4];
  AudioMixer::Mix(voices, {}, out, 4);
  EXPECT_FLOAT_EQ(out[0], 1);
}

// Only the tune is made at start; an effect is made when first played.
class AudioMixerOnADevice : public testing::RuntimeTest {};

TEST_F(AudioMixerOnADevice, MakesAnEffectWhenFirstPlayed) {
  // Must precede the mixer's construction, as SDL reads the driver name when audio is initialised.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioMixer mixer;
  ASSERT_TRUE(mixer.HasDevice());
  mixer.Play("tap", 1, /*loop=*/true, false, {});  // a loop: it cannot end before it is counted
  EXPECT_EQ(mixer.VoiceCount(), 1u);
  mixer.Play("no_such_clip", 1, false, false, {});
  EXPECT_EQ(mixer.VoiceCount(), 1u);
}

}  // namespace
}  // namespace sp
