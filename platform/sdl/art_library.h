// The game's pictures: SVG files in art/, rasterised on first use at about the
// pixel size they are drawn at, kept as textures of one SDL renderer.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace sp {

struct ArtTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  // pixels
  bool opaque = false;        // fully opaque (inside its edge): drawn without blending
};

class ArtLibrary {
 public:
  // `folder` holds the SVG files; `renderer` owns the textures made here.
  ArtLibrary(SDL_Renderer* renderer, std::string folder);
  ~ArtLibrary();
  ArtLibrary(const ArtLibrary&) = delete;
  ArtLibrary& operator=(const ArtLibrary&) = delete;

  // Look `index` of picture `id`, rasterised at least `pixelWidth` x
  // `pixelHeight`; null when neither the look nor look 0 has a readable
  // file, which is logged once per id. Ids "download:N" name downloaded
  // pictures in the picture store, made into a texture at their own size.
  const ArtTexture* Find(const std::string& id, int index, int pixelWidth, int pixelHeight);

  // The file of a look: "<id>.svg" for look 0, "<id>.<index>.svg" for others.
  static std::string FileName(const std::string& id, int index);
  bool HasFile(const std::string& id, int index);
  // The art folder: $SANDPIPER_ART, else art/ beside the source tree or the
  // installed share folder, found from the executable's place.
  static std::string DefaultFolder();

  size_t TextureBytes() const { return bytes_; }

  // Once a frame, from the drawer. A picture's first look, and a look drawn
  // at the same pixel height on two frames in a row, is rasterised at
  // exactly that height, so it is copied without scaling; sizes that keep
  // changing (a tween, a press) share a few rasterisations in steps of
  // about 19%.
  void NextFrame();
  // Lets every picture go, as when another screen is loaded.
  void DropAll();

 private:
  struct Source {
    std::string text;  // empty: no readable file
    float aspect = 0;  // width / height; 0: no viewBox, not drawn
  };
  struct Entry {
    ArtTexture picture;
    uint64_t lastUse = 0;    // for the least recently used
    uint64_t lastFrame = 0;  // the frame it was last drawn on
  };
  const Source& SourceOf(const std::string& file);
  const ArtTexture* Rasterise(const std::string& file, const Source& source, int height);
  const ArtTexture* Downloaded(const std::string& id);  // from the picture store
  void Report(const std::string& key, const std::string& line);
  bool Rasterised(const std::string& file) const;  // at some height
  void Evict();
  using PictureMap = std::map<std::tuple<std::string, int>, Entry>;  // by file and pixel height
  PictureMap::iterator Drop(PictureMap::iterator it);

  SDL_Renderer* renderer_;
  std::string folder_;
  std::map<std::string, Source> sources_;
  PictureMap pictures_;
  std::set<std::string> reported_;
  size_t bytes_ = 0;
  uint64_t uses_ = 0;
  std::map<std::tuple<std::string, int>, uint64_t> asked_;  // exact heights, by first frame asked
  uint64_t frame_ = 0;
};

}  // namespace sp
