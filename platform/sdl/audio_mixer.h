// Sound for the window: the clips of art/ synthesised for an audio device
// (the tune at start, each effect when first played), mixed in an SDL audio
// callback. Without a device the game runs silently and holds no samples.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/types.h"

namespace sp {

class AudioMixer {
 public:
  // A clip's samples as 16-bit integers, half the memory of floats.
  using Samples = std::vector<int16_t>;
  struct Voice {
    const Samples* samples = nullptr;
    size_t at = 0;  // next sample
    float volume = 1;
    bool loop = false;
    bool music = false;  // at the music gain, else at the sound effects' gain
    ObjectRef owner;     // a looping voice plays while this object's source does
  };
  // The gains of the two kinds of voice, the listener volume included.
  struct Gains {
    float effects = 1;
    float music = 1;
  };
  static constexpr size_t kMaxVoices = 16;

  // Opens the default device and synthesises the loops for it; logs one line
  // and stays silent when there is none.
  AudioMixer();
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  bool HasDevice() const { return device_ != 0; }
  // Starts `clip`; an unknown clip is logged once and not played.
  void Play(const std::string& clip, float volume, bool loop, bool music, ObjectRef owner);
  // Once a frame on the main loop: follows the listener volume and the
  // player's volumes, and ends looping voices whose source stopped or went away.
  void Update();
  size_t VoiceCount();

  // Samples in -1..1 as they are kept (full scale 32768, clamped).
  static Samples ToSamples(const std::vector<float>& clip);
  // Adds the voices into `out` (mono, `frames` samples, cleared first) at
  // their kind's gain, advancing them and dropping those that ended.
  static void Mix(std::vector<Voice>& voices, Gains gains, float* out, int frames);

 private:
  void OpenDevice();  // paused; device_ stays 0 when there is none
  static void Callback(void* self, Uint8* stream, int bytes);

  std::map<std::string, Samples> clips_;  // those made so far
  std::set<std::string> unknown_;
  SDL_AudioDeviceID device_ = 0;
  bool ownsSubsystem_ = false;
  std::vector<Voice> voices_;  // guarded by the device lock
  Gains gains_;                // guarded by the device lock
};

}  // namespace sp
