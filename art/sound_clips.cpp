// Sound recipes: tones, chirps and filtered noise with short envelopes.
#include "art/sound_clips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

namespace sp {
namespace {

// Synthesises each sound by name from a small recipe, with no stored audio. A recipe sizes a Clip,
// adds tones and noises into its buffer at chosen start times, then calls Finish, which limits the
// sum and hands the samples over. The Recipes table ties clip ids to recipe functions, and both
// the id list and the lookup read it, so a new sound needs a function and a table row. Each Clip
// carries its own generator state, so the result does not depend on which clips were made before.
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// A clip being written: notes and noises are added into one buffer.
class Clip {
 public:
  explicit Clip(float seconds) : samples_(static_cast<size_t>(seconds * kClipSampleRate), 0.0f) {}

  // A tone gliding from `f0` to `f1` Hz, with a fast attack and an
  // exponential decay; `square` > 0 mixes in odd harmonics for a buzzier tone.
  void Tone(float start, float length, float f0, float f1, float gain, float decay = 6,
            float square = 0) {
    // The phase is summed sample by sample because the frequency changes on the way; taking the
    // sine of frequency times time would bend the glide past `f1`.
    float phase = 0;
    ForEach(start, length, [&](float t, float& out) {
      const float f = f0 + (f1 - f0) * (t / length);
      phase += kTwoPi * f / kClipSampleRate;
      float v = std::sin(phase);
      if (square > 0) v += square * (std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5);
      out += gain * Envelope(t, length, decay) * v;
    });
  }

  // Noise through a one-pole low-pass at about `cutoff` Hz; `crackle` adds
  // random pops like fat on a hot plate.
  void Noise(float start, float length, float cutoff, float gain, float decay = 3,
             float crackle = 0) {
    // The filter's step towards each new random value: a 5000 Hz cutoff gives about 0.51, and a
    // lower cutoff gives a smaller step and a duller sound.
    const float a = 1 - std::exp(-kTwoPi * cutoff / kClipSampleRate);
    float low = 0;
    ForEach(start, length, [&](float t, float& out) {
      low += a * (Random() - low);
      float v = low * 2;
      // With `crackle` at 1 about 0.4% of samples pop, some 176 a second. The pop is added after
      // the filter, so it stays sharp.
      if (crackle > 0 && Random() > 1 - crackle * 0.004f) v += Random() * 2 - 1;
      out += gain * Envelope(t, length, decay) * v;
    });
  }

  // A falling-pitch blip: a bubble or a pop.
  void Bubble(float start, float length, float f, float gain) {
    Tone(start, length, f, f * 2.2f, gain, 10);
  }

  // Call this last and once: the buffer is moved out, leaving the clip without samples.
  std::vector<float> Finish() {
    for (float& s : samples_) s = std::tanh(s);  // soft limit, never past -1..1
    return std::move(samples_);
  }

 private:
  // Rises over 4 ms and falls over the last 10 ms, so notes start and stop without a click. Decay
  // is relative to the note's length: 5 leaves e^-5, under 1%, at the end, however long the note
  // is.
  static float Envelope(float t, float length, float decay) {
    const float attack = std::min(1.0f, t / 0.004f);
    const float release = std::min(1.0f, (length - t) / 0.01f);
    return attack * std::max(0.0f, release) * std::exp(-decay * t / length);
  }
  // `f` gets the time since the note's start, not the clip's. Whatever runs past the buffer's end
  // is dropped, and `start` must not be negative, since it is cast to an unsigned index.
  void ForEach(float start, float length, const std::function<void(float, float&)>& f) {
    const auto first = static_cast<size_t>(start * kClipSampleRate);
    const auto count = static_cast<size_t>(length * kClipSampleRate);
    for (size_t i = 0; i < count && first + i < samples_.size(); ++i)
      f(static_cast<float>(i) / kClipSampleRate, samples_[first + i]);
  }
  // A fixed generator, so every run sounds the same.
  float Random() {
    // Unsigned arithmetic wraps at 32 bits by definition; the top 24 bits fit a float exactly, so
    // the result is at least 0 and below 1.
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1 << 24);
  }

  std::vector<float> samples_;
  uint32_t seed_ = 12345;
};

std::vector<float> Tap() {
  Clip c(0.06f);
  c.Tone(0, 0.05f, 1800, 1400, 0.5f, 8);
  return c.Finish();
}
std::vector<float> Pickup() {
  Clip c(0.12f);
  c.Tone(0, 0.11f, 420, 880, 0.5f, 3);
  return c.Finish();
}
std::vector<float> Sizzle() {
  Clip c(0.9f);
  c.Noise(0, 0.9f, 5000, 0.35f, 1.5f, 1);
  return c.Finish();
}
std::vector<float> Ready() {
  Clip c(0.5f);
  c.Tone(0, 0.5f, 1568, 1568, 0.4f, 5);
  // The octave above is quieter and decays faster, so the sound opens bright and mellows.
  c.Tone(0, 0.5f, 3136, 3136, 0.1f, 8);
  return c.Finish();
}
std::vector<float> Burn() {
  Clip c(0.6f);
  c.Noise(0, 0.6f, 1500, 0.4f, 2, 2);
  c.Tone(0, 0.4f, 180, 90, 0.4f, 4, 0.8f);
  return c.Finish();
}
std::vector<float> Money() {
  Clip c(0.45f);
  c.Tone(0, 0.2f, 988, 988, 0.4f, 4);
  c.Tone(0.08f, 0.35f, 1319, 1319, 0.4f, 4);
  return c.Finish();
}
std::vector<float> Good() {
  Clip c(0.3f);
  c.Tone(0, 0.12f, 660, 660, 0.35f, 3);
  c.Tone(0.1f, 0.2f, 880, 880, 0.35f, 4);
  return c.Finish();
}
std::vector<float> Wrong() {
  Clip c(0.45f);
  c.Tone(0, 0.2f, 240, 220, 0.35f, 1, 1);
  c.Tone(0.2f, 0.25f, 190, 170, 0.35f, 2, 1);
  return c.Finish();
}
std::vector<float> Trash() {
  Clip c(0.35f);
  c.Noise(0, 0.3f, 2500, 0.5f, 5);
  c.Tone(0, 0.2f, 140, 70, 0.5f, 5);
  return c.Finish();
}
std::vector<float> Candy() {
  // Notes start every 0.06 s but last 0.12 s, so neighbours overlap; the last ends at 0.30 s,
  // inside the clip.
  Clip c(0.35f);
  for (int i = 0; i < 4; ++i)
    c.Tone(i * 0.06f, 0.12f, 1760.0f + 220 * i, 1760.0f + 220 * i, 0.2f, 5);
  return c.Finish();
}
std::vector<float> Win() {
  Clip c(1.1f);
  const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
  for (int i = 0; i < 4; ++i)
    c.Tone(i * 0.13f, i == 3 ? 0.6f : 0.2f, notes[i], notes[i], 0.35f, 3, 0.3f);
  return c.Finish();
}
std::vector<float> Lose() {
  Clip c(1.1f);
  // The held last note starts at 0.54 s and ends at 1.09 s, just inside the 1.1 s buffer;
  // lengthening it means lengthening the clip.
  const float notes[] = {392.0f, 349.23f, 311.13f, 261.63f};
  for (int i = 0; i < 4; ++i)
    c.Tone(i * 0.18f, i == 3 ? 0.55f : 0.22f, notes[i], notes[i] * 0.98f, 0.35f, 2, 0.6f);
  return c.Finish();
}
std::vector<float> TimeOver() {
  Clip c(0.9f);
  for (int i = 0; i < 3; ++i) c.Tone(i * 0.28f, 0.2f, 1046.5f, 1046.5f, 0.35f, 1, 0.5f);
  return c.Finish();
}
std::vector<float> Brew() {
  Clip c(1.2f);
  c.Tone(0, 1.2f, 110, 110, 0.2f, 0.5f, 0.5f);
  // The pitches 350, 390, 430 and 470 Hz come round twice.
  for (int i = 0; i < 8; ++i) c.Bubble(0.08f + i * 0.14f, 0.05f, 350 + 40.0f * (i % 4), 0.2f);
  return c.Finish();
}

// The background tune: four bars of a light melody over a walking bass,
// 8.6 s at 112 beats a minute, quiet at both ends so it loops without a seam.
std::vector<float> Tune() {
  constexpr float kEighth = 60.0f / 112 / 2;
  constexpr float C4 = 261.63f, D4 = 293.66f, E4 = 329.63f, G4 = 392.0f, A4 = 440.0f, C5 = 523.25f;
  // One entry per eighth note, 0 being a rest. The closing rests let the last note, which ends at
  // 29.6 eighths, die away before the loop point.
  const float melody[32] = {E4, G4, A4, G4, E4, D4, C4, D4, E4, G4, A4, C5, A4, G4, E4, G4,
                            A4, G4, E4, D4, C4, D4, E4, G4, E4, D4, C4, D4, C4, 0,  0,  0};
  const float bass[8] = {130.81f, 98.0f, 110.0f, 82.41f, 87.31f, 130.81f, 98.0f, 123.47f};
  Clip c(32 * kEighth);
  for (int i = 0; i < 32; ++i)
    if (melody[i] > 0) c.Tone(i * kEighth, kEighth * 1.6f, melody[i], melody[i], 0.16f, 4, 0.2f);
  // A bass note every four eighths, sounding for 3.6 of them; the last stops at 31.6 of 32, so it
  // is not cut off at the loop.
  for (int i = 0; i < 8; ++i) c.Tone(i * 4 * kEighth, 3.6f * kEighth, bass[i], bass[i], 0.2f, 2);
  return c.Finish();
}

using Recipe = std::vector<float> (*)();
// Several ids may share a recipe, as "checkout" and "order_ok" do. The table is built on first use
// and its order is the order of ClipIds.
const std::vector<std::pair<std::string, Recipe>>& Recipes() {
  static const std::vector<std::pair<std::string, Recipe>> recipes = {
      {"tap", Tap},        {"checkout", Money},     {"item_pick", Pickup},
      {"pickup", Pickup},  {"candy", Candy},        {"fry", Sizzle},
      {"ready", Ready},    {"burn", Burn},          {"brew", Brew},
      {"order_ok", Money}, {"received_good", Good}, {"order_not_ok", Wrong},
      {"trash", Trash},    {"trash_delete", Trash}, {"win", Win},
      {"lose", Lose},      {"time_end", TimeOver},  {"tune", Tune},
  };
  return recipes;
}

}  // namespace

const std::vector<std::string>& ClipIds() {
  static const std::vector<std::string> ids = [] {
    std::vector<std::string> out;
    for (const auto& [id, recipe] : Recipes()) out.push_back(id);
    return out;
  }();
  return ids;
}

// The samples are computed afresh on each call, so a caller that plays a clip repeatedly does
// better to keep them.
std::vector<float> SynthesizeClip(std::string_view id) {
  for (const auto& [name, recipe] : Recipes())
    if (name == id) return recipe();
  return {};
}

// Looping is not part of the recipe table: another looping clip has to be named here too.
bool ClipLoops(std::string_view id) {
  return id == "tune";
}

}  // namespace sp
