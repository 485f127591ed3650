// The window on a desktop: X11 or Wayland, SDL's software renderer without a
// GPU, a loop paced with SDL_Delay, xdg-open and the notification daemon.
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/sdl/desktop_notifications.h"
#include "platform/sdl/desktop_url_opener.h"
#include "platform/sdl/window_platform.h"

namespace sp {
namespace {

// A GPU shows as a render node of the kernel's graphics layer (or the
// vendor's own device).
bool HaveGpu() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return std::filesystem::exists("/dev/nvidia0", ec);
}

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

}  // namespace

// SDL falls back to drivers that need no display server (a console, or none
// at all); a desktop game without X11 or Wayland has nowhere to show.
std::string MissingDisplay() {
  return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("SDL_VIDEODRIVER") ? ""
                                                                            : "DISPLAY is not set";
}

void PrepareWindow() {
  // Without a GPU, GL would rasterise in software itself: SDL's own software
  // renderer starts faster, takes far less memory and copies this game's
  // exact-size pictures quicker. SDL_RENDER_DRIVER still chooses.
  if (!HaveGpu()) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
}

void RunMainLoop(MainLoop loop) {
  const double tick = 1.0 / SDL_GetPerformanceFrequency();
  while (true) {
    const Uint64 start = SDL_GetPerformanceCounter();
    if (!loop.frame()) break;
    const double spent = (SDL_GetPerformanceCounter() - start) * tick;
    const double budget = loop.frameSeconds();
    if (spent < budget - 0.002) loop.idle(budget - spent);
  }
  loop.done();
}

// Without a sound server SDL falls back to ALSA, which prints its own errors
// on the terminal when the machine has no sound card: look before probing.
bool SoundDeviceLikely() {
  if (Set("SDL_AUDIODRIVER") || Set("PULSE_SERVER")) return true;  // the user's choice
  namespace fs = std::filesystem;
  std::error_code ec;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
    for (const char* server : {"pulse/native", "pipewire-0"})
      if (fs::exists(fs::path(runtime) / server, ec)) return true;
  for (const auto& entry : fs::directory_iterator("/dev/snd", ec))
    if (entry.path().filename().string().rfind("pcm", 0) == 0) return true;
  return false;
}

bool OpenUrlOutside(const std::string& url) {
  return OpenUrlOnDesktop(url);
}

// The desktop's service is reached when the first notification falls due.
SystemNotifier MakeSystemNotifier(const std::string& appName) {
  auto desktop = std::make_shared<std::unique_ptr<DesktopNotifications>>();
  return [desktop, appName](const std::string& title, const std::string& body) {
    if (!*desktop) *desktop = std::make_unique<DesktopNotifications>(appName);
    return (*desktop)->Show(title, body);
  };
}

}  // namespace sp
