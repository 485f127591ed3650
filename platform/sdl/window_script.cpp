// Script lines turned into window events and frame waits.
#include "platform/sdl/window_script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/runtime.h"
#include "engine/world_access.h"

namespace sp {
namespace {

template <class T>
bool Number(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end && !text.empty();
}

// "#12" names the object with that id; anything else names by object name.
ObjectRef Target(const std::string& text) {
  uint64_t id;
  if (text.size() > 1 && text[0] == '#' && Number(text.substr(1), id)) {
    for (ObjectRef r : AllObjects())
      if (r->id() == id) return r;
    return {};
  }
  return text.empty() || text[0] == '#' ? ObjectRef{} : FindByName(text);
}

SDL_Keycode KeyCode(const std::string& name) {
  if (name == "Escape") return SDLK_ESCAPE;
  if (name == "p") return SDLK_p;
  if (name == "r") return SDLK_r;
  return SDLK_UNKNOWN;
}

void Push(SDL_Event e) {
  SDL_PushEvent(&e);
}

}  // namespace

WindowScript::WindowScript(std::istream& in, LineHandler driver)
    : in_(in), driver_(std::move(driver)) {}

void WindowScript::BeforeFrame(const ToWindow& toWindow) {
  if (releaseTap_) {
    releaseTap_ = false;
    PushMouse(SDL_MOUSEBUTTONUP, pointer_);
    waitFrames_ = 1;  // a tap lets one frame run after the release too
    return;
  }
  if (waitFrames_ > 0 && --waitFrames_ > 0) return;
  std::string line;
  while (!finished_ && waitFrames_ == 0 && !releaseTap_) {
    if (!std::getline(in_, line)) {
      finished_ = true;
      break;
    }
    ++number_;
    const size_t hash = line.find('#');
    const bool comment =
        hash != std::string::npos &&
        (hash + 1 >= line.size() || !std::isdigit(static_cast<unsigned char>(line[hash + 1])));
    const std::string text = comment ? line.substr(0, hash) : line;
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    if (!Run(text, toWindow) && !driver_(line, number_)) Quit();
  }
}

bool WindowScript::Run(const std::string& line, const ToWindow& toWindow) {
  std::istringstream words(line);
  std::string command, rest;
  words >> command;
  std::getline(words >> std::ws, rest);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r')) rest.pop_back();
  if (command == "step" || command == "frames") {
    double amount;
    if (!Number(rest, amount) || amount < 0) return false;
    waitFrames_ = command == "step" ? std::lround(amount * kFramesPerSecond) : std::lround(amount);
    return true;
  }
  if (command == "down" || command == "move" || command == "up" || command == "tap")
    return Pointer(command, rest, toWindow);
  if (command == "key") {
    std::istringstream parts(rest);
    std::string updown, name, extra;
    parts >> updown >> name >> extra;
    const SDL_Keycode key = KeyCode(name);
    if ((updown != "down" && updown != "up") || key == SDLK_UNKNOWN || !extra.empty()) return false;
    SDL_Event e{};
    e.type = updown == "down" ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = updown == "down" ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    Push(e);
    return true;
  }
  if (command == "focus") {
    if (rest != "gained" && rest != "lost") return false;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = rest == "gained" ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    Push(e);
    return true;
  }
  if (command == "quit") {
    Quit();
    return true;
  }
  return false;
}

bool WindowScript::Pointer(const std::string& command, const std::string& rest,
                           const ToWindow& toWindow) {
  if (command == "up") {
    if (!rest.empty()) return false;
    PushMouse(SDL_MOUSEBUTTONUP, pointer_);
    return true;
  }
  Vec2 at;
  const bool named = !rest.empty() && std::isalpha(static_cast<unsigned char>(rest[0]));
  if (!rest.empty() && (rest[0] == '#' || named || command == "tap")) {
    ObjectRef target = Target(rest);
    if (!target) return false;
    at = ObjectScreenPosition(target);
  } else {
    std::istringstream xy(rest);
    std::string xs, ys, extra;
    xy >> xs >> ys >> extra;
    if (!Number(xs, at.x) || !Number(ys, at.y) || !extra.empty()) return false;
  }
  pointer_ = toWindow(at);
  if (command == "move") {
    PushMouse(SDL_MOUSEMOTION, pointer_);
    return true;
  }
  PushMouse(SDL_MOUSEBUTTONDOWN, pointer_);
  if (command == "tap") releaseTap_ = true;
  return true;
}

void WindowScript::Quit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  Push(e);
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
