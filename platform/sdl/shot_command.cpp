// "shot PATH" for the driver and the window's F12.
#include "platform/sdl/shot_command.h"

#include <memory>

#include "engine/runtime.h"
#include "platform/sdl/offscreen_renderer.h"

namespace sp {

void RegisterShotCommand() {
  // The drawer is kept inside the handler, which the runtime drops on close.
  auto drawer = std::make_shared<std::unique_ptr<OffscreenRenderer>>();
  RegisterDriverCommand("shot", [drawer](const std::string& path) -> std::string {
    if (path.empty()) return "shot needs a file path";
    auto& r = *drawer;
    if (!r || r->width() != ScreenWidth() || r->height() != ScreenHeight())
      r = std::make_unique<OffscreenRenderer>(ScreenWidth(), ScreenHeight());
    if (!r->Ready()) return std::string("shot cannot draw: ") + SDL_GetError();
    r->Render();
    std::string error;
    if (!r->SavePng(path, &error)) return "shot cannot write " + path + ": " + error;
    return "";
  });
}

std::string TakeShot(const std::string& path) {
  auto shot = DriverCommand("shot");
  return shot ? shot(path) : "no shot command registered";
}

}  // namespace sp
