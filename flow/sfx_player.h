// Plays one of a list of clips on its object's sound source, for controls and
// animation events.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

namespace sp {

class SfxPlayer : public ComponentOf<SfxPlayer> {
 public:
  static constexpr const char* kClassName = "SfxPlayer";

  std::vector<std::string> Sfx;  // clip ids

  // Puts Sfx[index] on the source and starts it unless the source is playing.
  void playSfx(int index);
  void Fields(FieldVisitor& v) override;
};

}  // namespace sp
