// GameSettings: the player's sound effects, music and full-screen settings,
// kept in the preference store and handed to the runtime, which the window
// applies. Its object, on the services root, plays the background tune.
#pragma once

#include "engine/engine.h"

namespace sp {

class GameSettings : public ComponentOf<GameSettings> {
 public:
  static constexpr const char* kClassName = "GameSettings";
  static constexpr int kDefaultVolume = 80;  // percent, for a volume never set
  static constexpr int kVolumeStep = 10;     // percent a press of - or + moves
  static constexpr const char* kTuneClip = "tune";

  void Created() override;  // applies the stored settings
  void Step() override;     // keeps a full-screen switch the window made (F11)

  // "Sound" and "Music" hold "On" or "Off"; anything else reads as on, the
  // first-run default.
  static bool SoundOn();
  static bool MusicOn();
  static int SoundPercent();  // percent, 0 to 100
  static int MusicPercent();
  static bool FullScreenOn();

  // Each stores its setting and applies them all at once.
  static void SetSoundOn(bool on);
  static void SetMusicOn(bool on);
  static void SetSoundPercent(int percent);  // clamped to 0..100
  static void SetMusicPercent(int percent);
  static void SetFullScreenOn(bool on);

  // Stored settings to the runtime; the tune starts or stops with the music.
  static void Apply();

 private:
  static inline ComponentRef<GameSettings> instance_;  // the tune's player
};

}  // namespace sp
