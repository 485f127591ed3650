// "shot PATH" for the driver and the window's F12.
#include "platform/sdl/shot_command.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/date_time.h"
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

std::string DesktopShotPath(const std::string& folder, int64_t wallClock) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) return "";
  // "2027-01-01 12:00:00" as 2027-01-01-120000: no spaces or colons in a file name.
  std::string stamp = FormatDateTime(wallClock);
  stamp.erase(std::remove(stamp.begin() + 10, stamp.end(), ':'), stamp.end());
  stamp[10] = '-';
  const std::string base = (fs::path(folder) / ("sandpiper-" + stamp)).string();
  std::string path = base + ".png";
  for (int n = 2; fs::exists(path, ec); ++n) path = base + "-" + std::to_string(n) + ".png";
  return path;
}

std::string TakeShot(const std::string& path) {
  auto shot = DriverCommand("shot");
  return shot ? shot(path) : "no shot command registered";
}

}  // namespace sp
