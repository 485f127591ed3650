// Rasterises SVG texts and decodes downloaded pictures, on the calling
// thread or on worker threads beside the frames, so that a frame that needs
// a large picture need not wait for it. The pictures come back in the
// renderers' byte order with whether they are opaque; the caller turns them
// into textures on its own thread.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/web/picture.h"

namespace sp {

class PictureMaker {
 public:
  struct Job {
    uint64_t id = 0;
    std::string text;           // the SVG, or a downloaded picture's bytes
    int width = 0, height = 0;  // pixels; 0: as the picture says
    // A downloaded picture (JPEG, PNG) decoded at most `fit`, then scaled to
    // width x height; it counts as not opaque.
    bool downloaded = false;
    PictureFit fit;
    // Whether it holds the picture's first or last row: left out of the
    // opacity, with the outer columns, where rounding leaves an edge.
    bool first = true, last = true;
  };
  struct Done {
    uint64_t id = 0;
    SDL_Surface* surface = nullptr;  // the caller frees it; null: not rasterised
    bool opaque = false;
  };

  explicit PictureMaker(int workers);
  ~PictureMaker();  // work not yet taken is dropped
  PictureMaker(const PictureMaker&) = delete;
  PictureMaker& operator=(const PictureMaker&) = delete;

  // The number of workers worth having here: none on one core (or in the
  // browser), else up to two.
  static int WorkersHere();

  // `job` made here and now.
  static Done Make(const Job& job);
  // Decoded `pixels` as a surface of width x height in the renderers' order;
  // null when it cannot be made. `pixels` are turned in place.
  static SDL_Surface* Shown(Picture& pixels, int width, int height);

  void Submit(Job job);
  // Moves what is made into `into`, first waiting up to `seconds` until
  // something is, if anything submitted is not yet taken.
  void Take(std::vector<Done>& into, double seconds);

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable queued_, made_;
  std::deque<Job> jobs_;
  std::vector<Done> done_;
  size_t outstanding_ = 0;  // submitted and not yet taken
  bool stopping_ = false;
  std::vector<std::thread> threads_;
  // SDL shares pixel formats between surfaces: made here before the workers
  // start, they are only looked up by them.
  SDL_PixelFormat* formats_[2];
};

}  // namespace sp
