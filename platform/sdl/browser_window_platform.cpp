// The window in a browser tab: the page's canvas drawn through WebGL, frames
// on the page's animation callback, addresses in a new tab and notifications
// through the browser's Notification API.
#include <SDL.h>
#include <emscripten.h>

#include <string>
#include <string_view>
#include <utility>

#include "engine/runtime.h"
#include "platform/sdl/window_platform.h"

namespace sp {
namespace {

// The page's JavaScript, as written (clang-format would break it).
// clang-format off
EM_JS(int, OpenInNewTab, (const char* url), {
  const opened = window.open(UTF8ToString(url), '_blank');
  if (!opened) return 0;  // a pop-up blocker said no
  opened.opener = null;   // the store page gets no hold on the game's tab
  return 1;
})

// Shown only where the player allowed notifications; the first one that falls
// due while the browser has not asked yet asks, and shows in the game.
EM_JS(int, ShowNotification, (const char* title, const char* body), {
  if (typeof Notification == 'undefined') return 0;
  if (Notification.permission == 'default' && !Module.notificationAsked) {
    Module.notificationAsked = true;
    Notification.requestPermission();
  }
  if (Notification.permission != 'granted') return 0;
  try {
    new Notification(UTF8ToString(title), {body: UTF8ToString(body)});
    return 1;
  } catch (e) {
    return 0;  // pages on some phones may only notify from a service worker
  }
})
// clang-format on

MainLoop& Running() {
  static MainLoop loop;  // as long as the page runs
  return loop;
}

void Frame() {
  if (Running().frame()) return;
  emscripten_cancel_main_loop();
  Running().done();
  emscripten_force_exit(0);  // the page hears of it through Module.onExit
}

}  // namespace

// The page checks for WebGL and storage before it starts the game.
std::string MissingDisplay() {
  return "";
}

void PrepareWindow() {
  // Keys go to the game only while its canvas has the focus, so the
  // browser's own keys (reload, developer tools) keep working.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
}

// The browser paces the frames to the display: frameSeconds and idle are not
// needed.
void RunMainLoop(MainLoop loop) {
  Running() = std::move(loop);
  emscripten_set_main_loop(Frame, 0, true);
}

// Every page can play sound (Web Audio); it starts at the first click or key.
bool SoundDeviceLikely() {
  return true;
}

bool OpenUrlOutside(const std::string& url) {
  const std::string_view view(url);
  if (!view.starts_with("http://") && !view.starts_with("https://")) {
    Log("browser: not opening \"" + url + "\": only http and https addresses open in a tab");
    return false;
  }
  if (OpenInNewTab(url.c_str())) return true;
  LogWarning("browser: the tab for \"" + url + "\" was blocked");
  return false;
}

SystemNotifier MakeSystemNotifier(const std::string&) {
  return [](const std::string& title, const std::string& body) {
    return ShowNotification(title.c_str(), body.c_str()) != 0;
  };
}

}  // namespace sp
