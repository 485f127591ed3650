// Downloaded pictures reach the drawn frame: a shot of the more-games page
// shows each icon that arrived in its own place, and nothing in an empty one.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/world_access.h"
#include "platform/sdl/shot_command.h"
#include "tests/platform/prefs/temp_folder.h"
#include "tests/promo/promo_fixture.h"

namespace sp::testing {
namespace {

// Serves icon pictures for two of the listed games, writes the drawn page to a PNG and samples the
// pixel at each icon's screen position. PixelAt reads that pixel and Near compares it with the
// served colour. The positions come from the live scene after the shot, so the page must stay as
// drawn until the checks are done.
SDL_Color PixelAt(SDL_Surface* s, Vec2 at) {
  SDL_Color c{};
  const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
  // A point outside the shot gives transparent black, which cannot match magenta.
  if (x < 0 || y < 0 || x >= s->w || y >= s->h) return c;
  const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
  Uint32 pixel = 0;
  // Copies only the bytes one pixel has; four bytes from a three-byte format would take in its
  // neighbour.
  std::memcpy(&pixel, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
  SDL_GetRGBA(pixel, s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

// Each channel may differ by up to 23, so red 220 accepts 197 to 243; alpha is ignored.
bool Near(SDL_Color a, SDL_Color b) {
  return std::abs(a.r - b.r) < 24 && std::abs(a.g - b.g) < 24 && std::abs(a.b - b.b) < 24;
}

TEST(PromoPagesShot, IconsThatArrivedAreDrawnInTheirPlaces) {
  const SDL_Color magenta{220, 30, 200, 255};
  MakerPictures server;
  server.Put("alpha_icon.jpg", EncodedPicture(64, 64, true, magenta));
  server.Put("charlie_icon.jpg", EncodedPicture(64, 64, false, magenta));
  server.Config(ConfigText(
      "", "", "",
      Game("control") + "!" + Game("alpha") + "!" + Game("bravo") + "!" + Game("charlie")));
  TempFolder folder;
  const std::string path = folder.File("more.png");
  PromoRun run(server);
  RegisterShotCommand();
  run.Settle();
  run.Run("promo moregames\nframes 2\nshot " + path + "\n");
  SDL_Surface* shot = IMG_Load(path.c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  const auto at = [](const char* name) { return ObjectScreenPosition(FindByName(name)); };
  EXPECT_TRUE(Near(PixelAt(shot, at("MoreGameIcon1")), magenta));
  EXPECT_FALSE(Near(PixelAt(shot, at("MoreGameIcon2")), magenta));  // bravo's icon is missing
  EXPECT_TRUE(Near(PixelAt(shot, at("MoreGameIcon3")), magenta));
  SDL_FreeSurface(shot);
}

}  // namespace
}  // namespace sp::testing
