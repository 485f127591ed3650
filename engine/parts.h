// The optional parts of a game object: look, collider, label, sound source,
// overlay.
#pragma once

#include <string>

#include "engine/types.h"

namespace sp {

struct Look {
  std::string picture;  // picture id in art/
  int index = 0;        // frame of a picture with several looks (moods, states)
  Color color;
  bool visible = true;
  Vec2 size{1, 1};  // world units at scale 1
  Vec2 textureOffset;
};

struct BoxCollider {
  Vec2 size{1, 1};  // world units at scale 1
  Vec2 center;
  bool enabled = true;
};

struct Label {
  enum class Align { Left, Center, Right };
  std::string text;
  float size = 0.5f;  // text height in world units
  Color color;
  Align align = Align::Center;
  bool visible = true;
  float maxWidth = 0;  // world units; a longer text is drawn smaller to fit (0: any width)
};

struct SoundSource {
  std::string clip;  // clip id
  bool loop = false;
  float volume = 1;
  bool music = false;       // mixed at the music volume, else at the sound effects' one
  bool playing = false;     // read-only for game code: Play/Stop set it
  double playingUntil = 0;  // unscaled time at which a one-shot clip ends
};

// A screen over the game (a page, a pop-up, a panel) that owns the input
// while it shows: see InputOverlay in the runtime.
struct Overlay {
  // The close control (a child, by name) that Escape taps. With one, the
  // overlay owns the keys too; without, the keys go on to the game.
  std::string back;
};

}  // namespace sp
