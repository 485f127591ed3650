// Script lines turned into window events and frame waits.
#include "platform/sdl/window_script.h"

#include "engine/runtime.h"

namespace sp {
namespace {

using Kind = DriverLine::Input::Kind;

SDL_Keycode KeyCode(Key key) {
  switch (key) {
    case Key::Escape:
      return SDLK_ESCAPE;
    case Key::P:
      return SDLK_p;
    case Key::R:
      return SDLK_r;
  }
  // A key with no case above still goes out as an event, with a keycode that stands for no key.
  return SDLK_UNKNOWN;
}

// SDL copies the event into its own queue, so the local one may end with this call.
void Push(SDL_Event e) {
  SDL_PushEvent(&e);
}

}  // namespace

WindowScript::WindowScript(std::istream& in, LineHandler driver)
    : in_(in), driver_(std::move(driver)) {}

// One call covers one frame. A pending tap release comes first, then a running wait, and only then
// are new lines read. "frames 3" read before frame 1 sets the count to 3; the calls before frames
// 2 and 3 lower it to 2 and 1 and return, and the one before frame 4 reaches 0 and reads on, so
// three frames have run.
void WindowScript::BeforeFrame(const ToWindow& toWindow) {
  if (releaseTap_) {
    releaseTap_ = false;
    PushMouse(SDL_MOUSEBUTTONUP, pointer_);
    waitFrames_ = 1;  // a tap lets one frame run after the release too
    return;
  }
  if (waitFrames_ > 0 && --waitFrames_ > 0) return;
  std::string line;
  // Lines are read until one of them makes the window wait, so a press, a move and a release on
  // successive lines all reach the same frame. A tap ends the batch, which puts its release in a
  // later frame than its press.
  while (!finished_ && waitFrames_ == 0 && !releaseTap_) {
    if (!std::getline(in_, line)) {
      finished_ = true;
      break;
    }
    // Blank lines count too, so the number given to the driver matches the line's place in the
    // script.
    ++number_;
    // A line that is not text goes to the driver, which answers it.
    const bool text = DriverLine::TextError(line).empty();
    const DriverLine parsed = DriverLine::Split(line);
    if (text && parsed.command.empty()) continue;
    // A non-empty error also keeps the log line below quiet, since the driver reports the problem
    // itself.
    std::string error = text ? "" : "not text";
    const std::optional<DriverLine::Input> input =
        text && parsed.IsInput() ? parsed.ReadInput(error) : std::nullopt;
    if (input) {
      Play(*input, toWindow);
      continue;
    }
    // The driver answers a line that does not read with its error.
    if (error.empty())
      Log("script line " + std::to_string(number_) + " (" + parsed.command +
          ") is played by the driver, not as window events");
    if (!driver_(line, number_)) Quit();
  }
}

void WindowScript::Play(const DriverLine::Input& input, const ToWindow& toWindow) {
  switch (input.kind) {
    case Kind::Frames:
      waitFrames_ = input.frames;
      break;
    case Kind::Down:
    case Kind::Tap:
      pointer_ = toWindow(input.at);
      PushMouse(SDL_MOUSEBUTTONDOWN, pointer_);
      // A plain press leaves this false and stays down until the script releases it.
      releaseTap_ = input.kind == Kind::Tap;
      break;
    case Kind::Move:
      pointer_ = toWindow(input.at);
      PushMouse(SDL_MOUSEMOTION, pointer_);
      break;
    case Kind::Up:
      // The release has no position of its own and lands where the pointer was last put.
      PushMouse(SDL_MOUSEBUTTONUP, pointer_);
      break;
    case Kind::Key: {
      SDL_Event e{};
      e.type = input.on ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.state = input.on ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.sym = KeyCode(input.key);
      Push(e);
      break;
    }
    case Kind::Focus: {
      SDL_Event e{};
      e.type = SDL_WINDOWEVENT;
      e.window.event = input.on ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
      Push(e);
      break;
    }
    case Kind::Quit:
      Quit();
      break;
  }
}

void WindowScript::Quit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  Push(e);
  // Ends the reading loop at once; lines after the quit are not played.
  finished_ = true;
}

void WindowScript::PushMouse(Uint32 type, SDL_Point at) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = at.x;
    e.motion.y = at.y;
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = at.x;
    e.button.y = at.y;
  }
  Push(e);
}

}  // namespace sp
