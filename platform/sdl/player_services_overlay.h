// Draws the simulated player-services screens over the game in the window:
// the game-services sign-in dialog, the share sheet with its targets, and the
// leaderboard and achievements screens. Each opens from its effect and takes
// the pointer while it shows. The share sheet stands for a system screen, so
// the app loses focus while it shows and gains it again when the player
// picks a target or leaves it; that drives the rewards' focus-return check.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/runtime.h"
#include "platform/sdl/ad_card_overlay.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/text_cache.h"

namespace sp {

class PlayerServicesOverlay {
 public:
  enum class Screen { None, SignIn, Share, Leaderboard, Achievements };

  // The effects that open and close the screens: "sign_in_dialog", "share",
  // "leaderboard" and "achievement".
  void OnEffect(const Effect& effect);
  void Draw(DrawList& out, TextCache& text, const Letterbox& box) const;
  // A press at a game screen point: true when a screen shows and takes it.
  bool Press(Vec2 game);
  bool Release();  // true once for the release of a press it took

  Screen showing() const { return screen_; }
  const std::vector<std::string>& shareTargets() const { return targets_; }

 private:
  using Rect = AdCardOverlay::Rect;
  static Rect Panel();
  static Rect Button(int index, int count);  // a row of buttons along the panel's foot
  static Rect TargetRow(int index);          // the share sheet's list
  void Close();

  Screen screen_ = Screen::None;
  std::vector<std::string> targets_;  // the share sheet's
  std::vector<std::string> lines_;    // the leaderboard's or achievements' body
  bool pressTaken_ = false;
};

}  // namespace sp
