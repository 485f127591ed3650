// The reference for the window's figures: a minimal SDL program that opens a
// window as the game does (SDL's software renderer when there is no GPU),
// then copies one full-screen texture and presents it, frame after frame.
// It prints "reference: first frame after N ms" and, at the end, its copy
// times and peak memory, in the form of the game's closing line.
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

constexpr int kFrames = 300;

double Millis(Uint64 counts) {
  return counts * 1000.0 / SDL_GetPerformanceFrequency();
}

bool HaveGpu() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
}

}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  const Uint64 start = SDL_GetPerformanceCounter();
  if (!HaveGpu()) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  SDL_Window* window = SDL_CreateWindow("reference", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        1280, 720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
             : nullptr;
  SDL_Texture* picture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                      SDL_TEXTUREACCESS_STATIC, 1280, 720)
                                  : nullptr;
  if (!picture) return 1;
  std::vector<Uint32> pixels(1280 * 720, 0xff3399cc);
  SDL_UpdateTexture(picture, nullptr, pixels.data(), 1280 * 4);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  std::fprintf(stderr, "reference: first frame after %.0f ms\n",
               Millis(SDL_GetPerformanceCounter() - start));
  std::vector<double> copies;
  for (int i = 0; i < kFrames; ++i) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    const Uint64 before = SDL_GetPerformanceCounter();
    SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    copies.push_back(Millis(SDL_GetPerformanceCounter() - before));
  }
  std::sort(copies.begin(), copies.end());
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::fprintf(stderr,
               "reference: %d frames; draw p50 %.1f / p99 %.1f / max %.1f ms; peak RSS %.1f MB\n",
               kFrames, copies[kFrames / 2], copies[kFrames * 99 / 100], copies.back(),
               usage.ru_maxrss / 1024.0);
  SDL_DestroyTexture(picture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
