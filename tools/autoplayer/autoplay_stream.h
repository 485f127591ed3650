// The autoplayer as a script that never ends: each line read asks it for its
// next move, so a window's script player turns its pointer steps into the
// window's own mouse events while the game runs.
#pragma once

#include <streambuf>
#include <string>

#include "tools/autoplayer/autoplayer.h"

namespace sp {

class AutoplayStream : public std::streambuf {
 public:
  explicit AutoplayStream(Autoplayer& player) : player_(player) {}

 protected:
  int_type underflow() override;

 private:
  Autoplayer& player_;
  std::string lines_;
};

}  // namespace sp
