// The window loop: events in, one runtime frame, drawing out.
#include "platform/sdl/window_app.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/resource.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/engine.h"
#include "platform/prefs/xdg_folders.h"
#include "platform/sdk/open_url.h"
#include "platform/sdl/ad_card_overlay.h"
#include "platform/sdl/audio_mixer.h"
#include "platform/sdl/effect_listeners.h"
#include "platform/sdl/frame_times.h"
#include "platform/sdl/partial_redraw.h"
#include "platform/sdl/player_services_overlay.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/shot_command.h"
#include "platform/sdl/toast_overlay.h"
#include "platform/sdl/window_platform.h"
#include "platform/sdl/window_script.h"
#include "platform/web/http_client.h"

namespace sp {
namespace {

constexpr double kFixedFrameSeconds = 1.0 / 50;  // the headless driver's frame
constexpr const char* kNoDisplay =
    "sandpiper: no display available%s; run it under xvfb-run, or use --headless\n";

// The window's module state, in one place.
struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SceneRenderer> scene;
  PartialRedraw redraw;            // each frame drawn over the last where it differs
  ToastOverlay toasts;             // toasts and in-game notification banners, over the scene
  AdCardOverlay ads;               // the simulated ad networks' banner and cards, over everything
  PlayerServicesOverlay services;  // sign-in dialog, share sheet, leaderboard, achievements
  Letterbox box;
  bool running = true;
  bool minimised = false;
  bool fixedFrames = false;
  Uint64 lastFrame = 0;            // performance counter at the last frame
  WindowScript* script = nullptr;  // not owned
  std::string picturesFolder;      // where F12 saves
  // Frame statistics for the closing log line: each frame's work (input,
  // game step, drawing), its drawing alone, and for each new screen the
  // time from its load to its first frame shown, and that frame's drawing.
  FrameTimes frames, draws, screenShown, screenFirstDraws;
  std::string screen;       // the scene of the last frame
  Uint64 screenLoaded = 0;  // when it came, until it is shown
};

// Window points to output pixels (they differ on HiDPI screens), then through
// the letterbox to game screen pixels.
Vec2 ToGame(const Window& w, int x, int y) {
  int ww = 1, wh = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(w.window, &ww, &wh);
  SDL_GetRendererOutputSize(w.renderer, &ow, &oh);
  const Vec2 output{x * static_cast<float>(ow) / std::max(1, ww),
                    y * static_cast<float>(oh) / std::max(1, wh)};
  return w.box.ToGame(output);
}

// The other way: game screen pixels to window points.
SDL_Point ToWindow(const Window& w, Vec2 game) {
  int ww = 1, wh = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(w.window, &ww, &wh);
  SDL_GetRendererOutputSize(w.renderer, &ow, &oh);
  const Vec2 output = w.box.ToOutput(game);
  return {static_cast<int>(std::lround(output.x * ww / std::max(1, ow))),
          static_cast<int>(std::lround(output.y * wh / std::max(1, oh)))};
}

// The game's full-screen setting (F11 or the settings page) to the window.
void FollowFullScreen(Window& w) {
  const bool full = SDL_GetWindowFlags(w.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (full != FullScreen())
    SDL_SetWindowFullscreen(w.window, FullScreen() ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// The home folder as "~", as a player reads a path.
std::string ShortPath(const std::string& path) {
  const char* home = std::getenv("HOME");
  const std::string prefix = home && *home ? std::string(home) + "/" : "";
  return !prefix.empty() && path.rfind(prefix, 0) == 0 ? "~/" + path.substr(prefix.size()) : path;
}

// F12: the frame as a picture in the pictures folder, with a toast that says where.
void SavePicture(Window& w) {
  const std::string folder = w.picturesFolder;
  const std::string path = DesktopShotPath(folder, WallClockNow());
  const std::string error = path.empty() ? "cannot make the folder " + folder : TakeShot(path);
  if (error.empty())
    Log("window: wrote " + path);
  else
    LogWarning("window: no picture saved: " + error);
  EmitEffect({"toast",
              {{"text", error.empty() ? "Picture saved\n" + ShortPath(path)
                                      : std::string("No picture saved\n") + ShortPath(folder)}}});
}

void HandleKey(Window& w, const SDL_KeyboardEvent& key, bool down) {
  if (key.repeat) return;
  switch (key.keysym.sym) {
    case SDLK_ESCAPE:
      FeedKey(Key::Escape, down);
      break;
    case SDLK_p:
      FeedKey(Key::P, down);
      break;
    case SDLK_r:
      FeedKey(Key::R, down);
      break;
    case SDLK_F11:
      if (down) SetFullScreen(!FullScreen());
      break;
    case SDLK_F12:
      if (down) SavePicture(w);
      break;
    default:
      break;
  }
}

void HandleWindowEvent(Window& w, const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      FeedFocus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      FeedFocus(false);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      w.minimised = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      w.minimised = false;
      w.redraw.Invalidate();
      break;
    case SDL_WINDOWEVENT_EXPOSED:  // the screen lost what the window showed
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      w.redraw.Invalidate();
      break;
    default:
      break;
  }
}

void HandleEvent(Window& w, const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      w.running = false;
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && !w.ads.Press(ToGame(w, e.button.x, e.button.y)) &&
          !w.services.Press(ToGame(w, e.button.x, e.button.y)))
        FeedPointerDown(ToGame(w, e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      FeedPointerMove(ToGame(w, e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && !w.ads.Release() && !w.services.Release()) {
        FeedPointerMove(ToGame(w, e.button.x, e.button.y));
        FeedPointerUp();
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(w, e.key, e.type == SDL_KEYDOWN);
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(w, e.window);
      break;
    default:
      break;
  }
}

// Whether there is anything to draw on; fits the letterbox to the output.
bool Showing(Window& w) {
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(w.renderer, &ow, &oh);
  w.box = Letterbox::Fit(ow, oh, ScreenWidth(), ScreenHeight());
  return !w.minimised && ow > 1 && oh > 1;
}

// Draws one frame; a minimised or empty window is not drawn. SDL's software
// renderer keeps the window's pixels: only what changed is drawn and shown.
// Other renderers draw every frame whole. False when nothing was drawn; a
// frame whose pictures are not all made yet is not, and the last one stays
// up while workers make them beside the frames.
bool Draw(Window& w) {
  if (!Showing(w)) return false;
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(w.renderer, &width, &height);
  SDL_RendererInfo info{};
  const bool keeps =
      SDL_GetRendererInfo(w.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (!keeps) w.redraw.Invalidate();
  DrawList& frame = w.redraw.Begin(width, height);
  if (!w.scene->Record(w.box, frame)) return false;
  w.toasts.Draw(frame, w.scene->text(), w.box, UnscaledTime());
  w.services.Draw(frame, w.scene->text(), w.box);
  w.ads.Draw(frame, w.scene->text(), w.box);
  const std::vector<SDL_Rect>& drawn = w.redraw.Finish(w.renderer);
  if (!keeps) {
    SDL_RenderPresent(w.renderer);
  } else if (!drawn.empty()) {
    SDL_RenderFlush(w.renderer);
    if (SDL_UpdateWindowSurfaceRects(w.window, drawn.data(), static_cast<int>(drawn.size())) != 0)
      w.redraw.Invalidate();
  }
  return true;
}

std::string Millis(Uint64 counts) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f ms", counts * 1000.0 / SDL_GetPerformanceFrequency());
  return text;
}

// The most memory the process ever held, in MB.
double PeakRssMegabytes() {
  rusage usage{};
  return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss / 1024.0 : 0;
}

// "window: 1413 frames; frame p50 2.0 / p99 9.1 / max 41.2 ms; draw ...;
// 6 new screens: pictures made before the first frame p50 ... ms, first
// frame drawn p50 ... ms; peak RSS 38.4 MB"
std::string ClosingLine(const Window& w) {
  char rss[32];
  std::snprintf(rss, sizeof rss, "%.1f MB", PeakRssMegabytes());
  return "window: " + std::to_string(w.frames.count()) + " frames; frame " + w.frames.Summary() +
         "; draw " + w.draws.Summary() + "; " + std::to_string(w.screenShown.count()) +
         " new screens: shown after their load " + w.screenShown.Summary() +
         ", first frame drawn " + w.screenFirstDraws.Summary() + "; peak RSS " + rss;
}

void SetIcon(SDL_Window* window) {
  const std::string path = ArtLibrary::DefaultFolder() + "/icon.svg";
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  SDL_Surface* icon = rw ? IMG_LoadSizedSVG_RW(rw, 64, 64) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

bool OpenWindow(Window& w, const WindowOptions& options) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  PrepareWindow();
  w.window = SDL_CreateWindow("Sandpiper Bistro", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              options.width, options.height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w.window) return false;
  SDL_SetWindowMinimumSize(w.window, 320, 180);
  SetIcon(w.window);
  w.renderer =
      SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
  if (!w.renderer) return false;
  w.scene = std::make_unique<SceneRenderer>(w.renderer, ArtLibrary::DefaultFolder());
  return true;
}

void CloseWindow(Window& w) {
  w.scene.reset();
  if (w.renderer) SDL_DestroyRenderer(w.renderer);
  if (w.window) SDL_DestroyWindow(w.window);
}

// One pass of the loop: script lines, events, a runtime frame, drawing.
// False once the window is closed or the game has quit. Frame time is
// measured and clamped.
bool Frame(Window& w, AudioMixer& audio) {
  if (!w.running || QuitRequested()) return false;
  if (w.script) w.script->BeforeFrame([&w](Vec2 game) { return ToWindow(w, game); });
  SDL_Event e;
  // A minimised window shows nothing: wait for events instead of spinning.
  if (w.minimised && SDL_WaitEventTimeout(&e, 50)) HandleEvent(w, e);
  while (SDL_PollEvent(&e)) HandleEvent(w, e);
  const Uint64 now = SDL_GetPerformanceCounter();
  const double tick = 1.0 / SDL_GetPerformanceFrequency();
  // A stall (a dragged window, a debugger) must not jump the game clock.
  const double dt =
      w.fixedFrames ? kFixedFrameSeconds : std::clamp((now - w.lastFrame) * tick, 0.0, 0.1);
  w.lastFrame = now;
  RunFrame(dt);
  FollowFullScreen(w);
  audio.Update();
  if (!Showing(w)) return true;
  const Uint64 drawStart = SDL_GetPerformanceCounter();
  if (ActiveSceneName() != w.screen) {
    w.screen = ActiveSceneName();
    w.screenLoaded = drawStart;
  }
  const bool drawn = Draw(w);
  const Uint64 drawEnd = SDL_GetPerformanceCounter();
  w.frames.Add((drawEnd - now) * tick);
  if (!drawn) return true;
  w.draws.Add((drawEnd - drawStart) * tick);
  if (w.screenLoaded) {
    w.screenShown.Add((drawStart - w.screenLoaded) * tick);
    w.screenFirstDraws.Add((drawEnd - drawStart) * tick);
    Log("window: " + ActiveSceneName() + ": shown " + Millis(drawStart - w.screenLoaded) +
        " after its load, first frame drawn in " + Millis(drawEnd - drawStart));
    w.screenLoaded = 0;
  }
  return true;
}

// What is left of a frame: the pictures being made are turned into textures
// as their bands come in, and the rest is waited out.
void Idle(Window& w, double seconds) {
  const Uint64 end =
      SDL_GetPerformanceCounter() + static_cast<Uint64>(seconds * SDL_GetPerformanceFrequency());
  ArtLibrary& art = w.scene->art();
  for (Uint64 now = SDL_GetPerformanceCounter(); art.Waiting() && now < end;
       now = SDL_GetPerformanceCounter())
    art.Collect(static_cast<double>(end - now) / SDL_GetPerformanceFrequency());
  const Uint64 now = SDL_GetPerformanceCounter();
  if (now < end) SDL_Delay(static_cast<Uint32>((end - now) * 1000 / SDL_GetPerformanceFrequency()));
}

// The heap, set before any thread starts. One heap for every thread: glibc
// gives each thread a heap of its own, where what the picture workers' bands
// freed stays (about 2 MB over a player's first session). Blocks of 128 kB and
// more (textures, decoded pictures) each mapped apart and given back when
// freed: glibc would otherwise raise that bound to the largest block freed so
// far and serve later textures from the heap, whose holes stay resident
// (3.9 MB over the promo pages).
void SetUpHeap() {
#ifdef __GLIBC__
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace

int RunWindow(const WindowOptions& options) {
  SetUpHeap();
  if (const std::string missing = MissingDisplay(); !missing.empty()) {
    std::fprintf(stderr, kNoDisplay, (" (" + missing + ")").c_str());
    return 1;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, kNoDisplay, (std::string(" (") + SDL_GetError() + ")").c_str());
    return 1;
  }
  const Uint64 startCounter = SDL_GetPerformanceCounter();
  Window w;
  w.picturesFolder = (XdgPicturesFolder() / "sandpiper-bistro").string();
  if (!OpenWindow(w, options)) {
    std::fprintf(stderr, "sandpiper: cannot open a window (%s)\n", SDL_GetError());
    CloseWindow(w);
    SDL_Quit();
    return 1;
  }

  const std::unique_ptr<HttpClient> web = MakeHttpClient();
  InitRuntime({.screenWidth = options.width,
               .screenHeight = options.height,
               .seed = options.seed,
               .prefs = options.prefs,
               .web = web.get(),
               .deterministicWeb = options.fixedFrames,
               .appVersion = options.appVersion});
  UseSystemWallClock();
  SetServerOverride(options.server);
  SetLogListener(options.logListener ? options.logListener : [](const std::string& line, LogLevel) {
    std::fprintf(stderr, "%s\n", line.c_str());
  });
  if (!options.startNote.empty()) LogWarning(options.startNote);
  RegisterShotCommand();
  // The clips are synthesised once the first frame is up: it shows sooner.
  std::optional<AudioMixer> audio;
  EffectListeners effects;
  effects.Add("sound", [&audio](const Effect& e) {
    if (!audio) return;
    ObjectRef source = FindByName(EffectListeners::Text(e, "object"));
    const SoundSource* s = source && source->sound ? &*source->sound : nullptr;
    audio->Play(EffectListeners::Text(e, "clip"), s ? s->volume : 1, s && s->loop, s && s->music,
                source);
  });
  SetUrlOpener(OpenUrlOutside);
  // A notification that falls due goes to the system, else it shows in the game.
  const SystemNotifier notify = MakeSystemNotifier("Sandpiper Bistro");
  effects.Add("notification_shown", [&w, &notify](const Effect& e) {
    const std::string title = EffectListeners::Text(e, "title");
    const std::string body = EffectListeners::Text(e, "body");
    if (!notify(title, body)) w.toasts.Push(title + "\n" + body, ToastOverlay::kBannerSeconds);
  });
  effects.Add("toast", [&w](const Effect& e) { w.toasts.Push(EffectListeners::Text(e, "text")); });
  effects.Add("notice", [&w](const Effect& e) {
    w.toasts.Push(EffectListeners::Text(e, "text"), ToastOverlay::kBannerSeconds);
  });
  for (const char* kind : {"sign_in_dialog", "share", "leaderboard", "achievement"})
    effects.Add(kind, [&w](const Effect& e) { w.services.OnEffect(e); });
  effects.Install();
  if (!options.startNotice.empty()) TellPlayer(options.startNotice);
  if (options.registerContent) options.registerContent();
  if (options.afterStart) options.afterStart();
  LoadSceneNow(options.startScene);
  w.scene->art().MakeInBackground(PictureMaker::WorkersHere());
  // The first frame waits for its pictures: there is nothing to show before.
  while (Showing(w) && !Draw(w)) w.scene->art().Collect(0.1);
  w.screen = ActiveSceneName();
  Log("window: first frame after " +
      std::to_string(static_cast<int>((SDL_GetPerformanceCounter() - startCounter) * 1000.0 /
                                      SDL_GetPerformanceFrequency())) +
      " ms");

  w.fixedFrames = options.fixedFrames;
  std::unique_ptr<WindowScript> script;
  if (options.script) {
    script = std::make_unique<WindowScript>(*options.script, options.scriptDriver);
    w.script = script.get();
  }
  audio.emplace();
  w.lastFrame = SDL_GetPerformanceCounter();
  RunMainLoop({.frame = [&] { return Frame(w, *audio); },
               .frameSeconds =
                   [&w] {
                     return w.fixedFrames ? kFixedFrameSeconds
                                          : 1.0 / std::max(1, TargetFrameRate());
                   },
               .idle = [&w](double seconds) { Idle(w, seconds); },
               .done =
                   [&] {
                     if (options.beforeClose) options.beforeClose();
                     if (w.frames.count() > 0) Log(ClosingLine(w));
                     SetEffectListener(nullptr);
                     SetUrlOpener(nullptr);
                     CloseRuntime();
                     CloseWindow(w);
                     SDL_Quit();
                   }});
  return 0;
}

}  // namespace sp
