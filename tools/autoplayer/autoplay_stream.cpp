// Lines are made when the reader needs them, so each move is planned from
// the screen as it is just before the frame the move starts in.
#include "tools/autoplayer/autoplay_stream.h"

namespace sp {

AutoplayStream::int_type AutoplayStream::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  lines_ = Autoplayer::DriverLines(player_.Next());
  setg(lines_.data(), lines_.data(), lines_.data() + lines_.size());
  return traits_type::to_int_type(*gptr());
}

}  // namespace sp
