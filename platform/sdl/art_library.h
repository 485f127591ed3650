// The game's pictures: SVG files in art/, kept as textures of one SDL renderer
// in a picture cache. A picture is rasterised at most once per size class
// (sizes 12.5% apart) and drawn scaled at the other sizes of the class. A
// picture appears at its own size; while its size changes (a press, a pulse,
// a pop-up growing) it is drawn from a texture it has, a larger one scaled
// down or one at least half as tall scaled up; once its size holds for a
// second frame it gets a texture of that exact size, and the larger ones an
// overshoot left go. Textures stay across screens while they fit the byte
// budget, the least recently drawn first.
// Made in the background (the window), a picture is rasterised on workers
// beside the frames, a band of rows at a time: meanwhile a texture it has of
// another size stands in, and a picture with none is missing for the frame.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/sdl/picture_maker.h"
#include "platform/sdl/texture_cache.h"

namespace sp {

struct ArtTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  // pixels
  bool opaque = false;        // fully opaque (inside its edge): drawn without blending
};

class ArtLibrary {
 public:
  // The bytes of texture kept, unless the pictures on the screen need more:
  // a 1280x720 screen's background and pictures, and some of the last one's.
  static constexpr size_t kDefaultBudget = size_t{8} << 20;

  // `folder` holds the SVG files; `renderer` owns the textures made here.
  ArtLibrary(SDL_Renderer* renderer, std::string folder, size_t budget = kDefaultBudget);
  ~ArtLibrary();
  ArtLibrary(const ArtLibrary&) = delete;
  ArtLibrary& operator=(const ArtLibrary&) = delete;

  // Look `index` of picture `id` to be drawn `pixelWidth` x `pixelHeight`:
  // the texture of that size class, rasterised now if the class has none;
  // null when neither the look nor look 0 has a readable file, which is
  // logged once per id, or when it is being made in the background and has
  // no texture of another size to stand in (Missing() tells). Ids "download:N" name downloaded
  // pictures in the picture store, scaled to the size asked once per size class.
  const ArtTexture* Find(const std::string& id, int index, int pixelWidth, int pixelHeight);

  // The file of a look: "<id>.svg" for look 0, "<id>.<index>.svg" for others.
  static std::string FileName(const std::string& id, int index);
  bool HasFile(const std::string& id, int index);
  // The art folder: $SANDPIPER_ART, else art/ beside the source tree or the
  // installed share folder, found from the executable's place.
  static std::string DefaultFolder();

  size_t TextureBytes() const { return textures_.bytes(); }
  size_t Budget() const { return textures_.budget(); }
  uint64_t Rasterisations() const { return rasterisations_; }  // since start

  // From now on pictures are made on `workers` threads beside the frames
  // (none: on the frame that asks for them, as before).
  void MakeInBackground(int workers);
  // Whether a Find since the last NextFrame answered null for a picture
  // still being made.
  bool Missing() const { return missing_; }
  bool Waiting() const { return !bands_.empty(); }  // for bands from the workers
  // Turns what the workers made into textures, waiting up to `seconds` for
  // the next band of a picture being made.
  void Collect(double seconds);

  void NextFrame();  // once a frame, before drawing
  // Another screen: the last one's pictures may go to make room.
  void NextScreen() { textures_.NextScreen(); }
  // Lets every picture go, as when the window's size changed every size.
  void DropAll();

 private:
  struct Source {
    std::string text;  // empty: no readable file
    float aspect = 0;  // width / height; 0: no viewBox, not drawn
  };
  // By file (or downloaded picture id) and size class.
  using Key = std::tuple<std::string, int>;
  static constexpr int kNoClass = -1;  // before every class

  // The height to rasterise `file` at when asked for `height`, or 0 when a
  // texture it has will do: that one's key goes to `use`.
  int HeightToMake(const std::string& file, int height, Key* use);

  const Source& SourceOf(const std::string& file);
  std::string ShapedFor(const std::string& file, int width, int height);
  // A picture being made: its texture filled a band of rows at a time (a
  // picture in one band gets its texture when the band comes in).
  struct Unfinished {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0, bandRows = 0;
    int nextTop = 0;   // the first row not yet asked for
    int bandsOut = 0;  // asked for and not yet in
    bool opaque = true, failed = false;
    size_t bytes = 0;    // counted while it is made
    Uint64 started = 0;  // performance counter
  };
  const ArtTexture* Make(const Key& key, int height);
  const ArtTexture* StandIn(const Key& key);
  void SubmitBands();
  PictureMaker::Job NextBand(const Key& key, Unfinished& m);
  void Fill(const PictureMaker::Done& done);
  const ArtTexture* Finish(const Key& key);
  void DropLarger(const Key& key, const ArtTexture* made);
  const ArtTexture* Downloaded(const std::string& id, int pixelWidth, int pixelHeight);
  SDL_Texture* NewTexture(int width, int height);
  const ArtTexture* Put(const Key& key, SDL_Texture* texture, int width, int height, bool opaque);
  const ArtTexture* Keep(const Key& key, SDL_Surface* surface, bool opaque);
  void MakeRoom(size_t bytes);
  void Report(const std::string& key, const std::string& line);

  SDL_Renderer* renderer_;
  std::string folder_;
  std::map<std::string, Source> sources_;
  TextureCache<Key, ArtTexture> textures_;
  std::unique_ptr<PictureMaker> maker_;  // null: made on the frame
  std::map<Key, Unfinished> making_;
  std::map<uint64_t, std::pair<Key, int>> bands_;  // out to the workers: picture and top row
  std::vector<PictureMaker::Done> made_;           // reused between frames
  uint64_t nextJob_ = 1;
  size_t makingBytes_ = 0;
  bool missing_ = false;
  std::set<std::string> reported_;
  uint64_t rasterisations_ = 0;
  bool overBudgetLogged_ = false;
  uint64_t frame_ = 0;
  std::map<std::tuple<std::string, int>, uint64_t> asked_;  // file and height: last frame asked
  struct Box {
    int width = 0, height = 0;
    uint64_t since = 0, frame = 0;  // first and last frame asked at that size
    bool appeared = false;          // at that size when it came into view
    long step = kNoStep;            // its shape, in steps from the picture's
  };
  static constexpr long kNoStep = long{1} << 30;  // far from any step; fits a 32-bit long
  std::map<std::string, Box> boxes_;              // by file: the box it was last asked for
  static constexpr int kMaxHeight = 2048;         // pixels; larger looks are stretched
  // Boxes at least this many pixels a side, more than 3% off their
  // picture's shape, get the picture stretched to them in steps of 0.25%.
  static constexpr int kShapedFrom = 256;
  static constexpr double kShapedAbove = 1.03, kShapeStep = 1.0025;
  // A picture of more bytes is rasterised in bands of at most kBandBytes.
  static constexpr size_t kBandedAbove = size_t{1} << 20;
  static constexpr size_t kBandBytes = size_t{256} << 10;
  static constexpr int kBandsOut = 6;  // at most out to the workers at once
};

}  // namespace sp
