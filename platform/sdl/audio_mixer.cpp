// Voices, the mixing callback and the device.
#include "platform/sdl/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "art/sound_clips.h"
#include "engine/engine.h"
#include "platform/sdl/window_platform.h"

namespace sp {

AudioMixer::AudioMixer() {
  OpenDevice();
  if (!device_) return;  // silent: no clip is made
  // A loop takes too long to make on a frame; each effect is made when it is
  // first played (in under 2 ms), so effects never played take no memory.
  for (const std::string& id : ClipIds())
    if (ClipLoops(id)) clips_[id] = ToSamples(SynthesizeClip(id));
  // The device was opened paused, so the callback first runs after this call, when the loops are
  // already in clips_.
  SDL_PauseAudioDevice(device_, 0);
}

void AudioMixer::OpenDevice() {
  if (!SoundDeviceLikely()) {
    Log("audio: no sound card or sound server; playing silently");
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log(std::string("audio: no audio (") + SDL_GetError() + "); playing silently");
    return;
  }
  // Set before the device is tried, so the destructor quits the audio subsystem even when no
  // device opens.
  ownsSubsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = kClipSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = Callback;
  want.userdata = this;
  // The last 0 allows no change of format: SDL converts for the hardware, and Mix can count on
  // mono floats at the clips' rate.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device_ == 0)
    Log(std::string("audio: no audio device (") + SDL_GetError() + "); playing silently");
}

AudioMixer::~AudioMixer() {
  // Closing ends the callback, which must not outlive the voices and samples it reads.
  if (device_) SDL_CloseAudioDevice(device_);
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioMixer::Play(const std::string& clip, float volume, bool loop, bool music,
                      ObjectRef owner) {
  const std::vector<std::string>& ids = ClipIds();
  if (std::find(ids.begin(), ids.end(), clip) == ids.end()) {
    if (unknown_.insert(clip).second) LogWarning("audio: no clip \"" + clip + "\"");
    return;
  }
  if (!device_) return;
  auto it = clips_.find(clip);
  // The mixing thread reads only the samples of voices, which stay where they are.
  if (it == clips_.end()) it = clips_.emplace(clip, ToSamples(SynthesizeClip(clip))).first;
  // Locked only once the samples are ready, as the callback waits while this lock is held.
  SDL_LockAudioDevice(device_);
  if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());  // the oldest gives way
  voices_.push_back({&it->second, 0, volume, loop, music, owner});
  SDL_UnlockAudioDevice(device_);
}

void AudioMixer::Update() {
  if (!device_) return;
  SDL_LockAudioDevice(device_);
  const float listener = std::clamp(ListenerVolume(), 0.0f, 1.0f);
  gains_ = {listener * SoundEffectsVolume(), listener * MusicVolume()};
  // A looping voice never reaches its end in Mix, so it is ended here; the others are left to Mix.
  std::erase_if(voices_,
                [](const Voice& v) { return v.loop && (!v.owner || !v.owner->IsSoundPlaying()); });
  SDL_UnlockAudioDevice(device_);
}

size_t AudioMixer::VoiceCount() {
  if (!device_) return 0;
  SDL_LockAudioDevice(device_);
  const size_t n = voices_.size();
  SDL_UnlockAudioDevice(device_);
  return n;
}

// Rounds to the nearest step: 0.5 becomes 16384, while 1.0 would be 32768, one too many for 16
// bits, and is kept as 32767.
AudioMixer::Samples AudioMixer::ToSamples(const std::vector<float>& clip) {
  Samples samples(clip.size());
  for (size_t i = 0; i < clip.size(); ++i)
    samples[i] =
        static_cast<int16_t>(std::lround(std::clamp(clip[i] * 32768, -32768.0f, 32767.0f)));
  return samples;
}

void AudioMixer::Mix(std::vector<Voice>& voices, Gains gains, float* out, int frames) {
  std::fill(out, out + frames, 0.0f);
  for (Voice& v : voices) {
    const Samples& s = *v.samples;
    // Dividing by 32768 undoes the scale of ToSamples.
    const float gain = v.volume * (v.music ? gains.music : gains.effects) / 32768;
    for (int i = 0; i < frames && v.at < s.size(); ++i) {
      out[i] += gain * s[v.at++];
      // Wrapping at once keeps a loop's position below its size, so the erase below spares it; an
      // empty clip goes even if looping.
      if (v.loop && v.at == s.size()) v.at = 0;
    }
  }
  std::erase_if(voices, [](const Voice& v) { return v.at >= v.samples->size(); });
  // Clamped only after all voices are summed: 0.75 and 0.75 give 1.0, but 0.75, 0.75 and -0.75
  // still give 0.75.
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// SDL holds the device lock during this call, so voices_ and gains_ are read without locking here.
// A buffer of 2048 bytes is 512 frames.
void AudioMixer::Callback(void* self, Uint8* stream, int bytes) {
  auto* mixer = static_cast<AudioMixer*>(self);
  Mix(mixer->voices_, mixer->gains_, reinterpret_cast<float*>(stream),
      bytes / static_cast<int>(sizeof(float)));
}

}  // namespace sp
