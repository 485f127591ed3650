// Renders each SVG named on the command line next to the folder above: icons
// ("*_icon") as PNG, the rest as JPEG, at the SVG's own size.
//   g++ -std=c++20 render_pictures.cc $(pkg-config --cflags --libs sdl2 SDL2_image)
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
  for (int i = 1; i < argc; ++i) {
    const std::string svg = argv[i];
    SDL_Surface* surface = IMG_Load(svg.c_str());
    if (!surface) {
      std::fprintf(stderr, "%s: %s\n", svg.c_str(), IMG_GetError());
      return 1;
    }
    const std::string stem = "../" + svg.substr(0, svg.size() - 4);
    const bool icon = stem.ends_with("_icon");
    const int saved = icon ? IMG_SavePNG(surface, (stem + ".png").c_str())
                           : IMG_SaveJPG(surface, (stem + ".jpg").c_str(), 88);
    SDL_FreeSurface(surface);
    if (saved != 0) {
      std::fprintf(stderr, "%s: %s\n", stem.c_str(), IMG_GetError());
      return 1;
    }
  }
  return 0;
}
