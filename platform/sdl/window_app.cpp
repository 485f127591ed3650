// The window loop: events in, one runtime frame, drawing out.
#include "platform/sdl/window_app.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/engine.h"
#include "platform/web/curl_http_client.h"

namespace sp {
namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  TTF_Font* font = nullptr;
};

void HandleEvent(const SDL_Event& e, bool& running) {
  switch (e.type) {
    case SDL_QUIT:
      running = false;
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT)
        FeedPointerDown({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      break;
    case SDL_MOUSEMOTION:
      FeedPointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) FeedPointerUp();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) break;
      const bool down = e.type == SDL_KEYDOWN;
      switch (e.key.keysym.sym) {
        case SDLK_ESCAPE:
          FeedKey(Key::Escape, down);
          break;
        case SDLK_p:
          FeedKey(Key::P, down);
          break;
        case SDLK_r:
          FeedKey(Key::R, down);
          break;
        default:
          break;
      }
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) FeedFocus(true);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) FeedFocus(false);
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        FeedScreenSize(e.window.data1, e.window.data2);
      break;
    default:
      break;
  }
}

SDL_Color ToSdl(Color c) {
  auto u = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
  return {u(c.r), u(c.g), u(c.b), u(c.a)};
}

// Objects as coloured boxes and labels, far ones first.
void Draw(Window& w) {
  SDL_SetRenderDrawColor(w.renderer, 30, 30, 36, 255);
  SDL_RenderClear(w.renderer);
  const CameraView view = MainCameraView();
  const float pixelsPerUnit = ScreenHeight() / (2 * view.orthographicSize);
  std::vector<GameObject*> shown;
  for (ObjectRef r : AllObjects())
    if (r->ActiveInHierarchy() && r->layer == 0 && (r->look || r->label)) shown.push_back(r.get());
  std::stable_sort(shown.begin(), shown.end(),
                   [](GameObject* a, GameObject* b) { return a->Position().z > b->Position().z; });
  SDL_SetRenderDrawBlendMode(w.renderer, SDL_BLENDMODE_BLEND);
  for (GameObject* o : shown) {
    const Vec2 c = WorldToScreen(o->Position(), view);
    const Vec3 s = o->WorldScale();
    if (o->look && o->look->visible) {
      const SDL_Color col = ToSdl(o->look->color);
      const float wpx = std::abs(o->look->size.x * s.x) * pixelsPerUnit;
      const float hpx = std::abs(o->look->size.y * s.y) * pixelsPerUnit;
      const SDL_FRect rect{c.x - wpx / 2, c.y - hpx / 2, wpx, hpx};
      SDL_SetRenderDrawColor(w.renderer, col.r, col.g, col.b, col.a);
      SDL_RenderFillRectF(w.renderer, &rect);
    }
    if (o->label && o->label->visible && !o->label->text.empty() && w.font) {
      SDL_Surface* text =
          TTF_RenderUTF8_Blended(w.font, o->label->text.c_str(), ToSdl(o->label->color));
      if (!text) continue;
      SDL_Texture* tex = SDL_CreateTextureFromSurface(w.renderer, text);
      const float hpx = o->label->size * std::abs(s.y) * pixelsPerUnit;
      const float wpx = hpx * text->w / std::max(1, text->h);
      const SDL_FRect rect{c.x - wpx / 2, c.y - hpx / 2, wpx, hpx};
      SDL_RenderCopyF(w.renderer, tex, nullptr, &rect);
      SDL_DestroyTexture(tex);
      SDL_FreeSurface(text);
    }
  }
  SDL_RenderPresent(w.renderer);
}

// SDL falls back to drivers that need no display server (a console, or none
// at all); a desktop game without X11 or Wayland has nowhere to show.
bool DisplayAvailable() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

}  // namespace

int RunWindow(const WindowOptions& options) {
  if (!DisplayAvailable()) {
    std::fprintf(stderr, "sandpiper: no display available (DISPLAY is not set); try --headless\n");
    return 1;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "sandpiper: no display available (%s); try --headless\n", SDL_GetError());
    return 1;
  }
  Window w;
  w.window = SDL_CreateWindow("Sandpiper Bistro", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              options.width, options.height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w.window) {
    std::fprintf(stderr, "sandpiper: cannot open a window (%s)\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
  if (TTF_Init() == 0) w.font = TTF_OpenFont(kFontPath, 48);

  CurlHttpClient web;
  InitRuntime({.screenWidth = options.width,
               .screenHeight = options.height,
               .seed = options.seed,
               .prefs = options.prefs,
               .web = &web,
               .appVersion = options.appVersion});
  UseSystemWallClock();
  SetServerOverride(options.server);
  SetLogListener([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
  if (!options.startNote.empty()) Log(options.startNote);
  if (options.registerContent) options.registerContent();
  LoadSceneNow(options.startScene);

  bool running = true;
  Uint64 last = SDL_GetPerformanceCounter();
  while (running && !QuitRequested()) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e, running);
    const Uint64 now = SDL_GetPerformanceCounter();
    // A stall (a dragged window, a debugger) must not jump the game clock.
    const double dt =
        std::clamp(static_cast<double>(now - last) / SDL_GetPerformanceFrequency(), 0.0, 0.1);
    last = now;
    RunFrame(dt);
    Draw(w);
  }
  CloseRuntime();
  if (w.font) TTF_CloseFont(w.font);
  TTF_Quit();
  SDL_DestroyRenderer(w.renderer);
  SDL_DestroyWindow(w.window);
  SDL_Quit();
  return 0;
}

}  // namespace sp
