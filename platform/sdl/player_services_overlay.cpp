// The simulated sign-in dialog, share sheet, leaderboard and achievements.
#include "platform/sdl/player_services_overlay.h"

#include "platform/sdk/game_services_simulator.h"
#include "platform/sdl/effect_listeners.h"

namespace sp {
namespace {

// Keeps one modal screen at a time in screen_, which effects set, Draw paints and presses act on.
// OnEffect picks the screen and fills the list it shows; Draw and Press then ask the same layout
// functions for their rectangles, so what is seen and what can be hit stay together. Share targets
// have a list of their own, while the leaderboard and achievements share lines_. Each press made
// while a screen shows is swallowed, and its release is reported once through Release.
constexpr SDL_Color kShade{10, 12, 20, 170};
constexpr SDL_Color kPanel{36, 40, 56, 250};
constexpr SDL_Color kButton{80, 140, 220, 255};
constexpr SDL_Color kQuiet{90, 90, 104, 255};
constexpr float kRowHeight = 56;

const char* Title(PlayerServicesOverlay::Screen screen) {
  switch (screen) {
    case PlayerServicesOverlay::Screen::SignIn:
      return "Sign in to play with your game account";
    case PlayerServicesOverlay::Screen::Share:
      return "Share with";
    case PlayerServicesOverlay::Screen::Leaderboard:
      return "Leaderboard";
    case PlayerServicesOverlay::Screen::Achievements:
      return "Achievements";
    case PlayerServicesOverlay::Screen::None:
      break;
  }
  return "";
}

// Empty text gives no parts, but empty pieces between or after commas are kept: "a,,b" gives three
// parts and "a," gives two.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  size_t from = 0;
  while (from <= text.size() && !text.empty()) {
    const size_t comma = text.find(',', from);
    // Without a further comma the length is far larger than what is left, and substr cuts it at
    // the end of the text.
    parts.push_back(text.substr(from, comma - from));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return parts;
}

}  // namespace

PlayerServicesOverlay::Rect PlayerServicesOverlay::Panel() {
  const float w = 720, h = 480;
  return {(static_cast<float>(ScreenWidth()) - w) / 2, (static_cast<float>(ScreenHeight()) - h) / 2,
          w, h};
}

// The row is centred in the panel: two buttons take 2 * 240 + 40 = 520 of its 720 units, so they
// start 100 and 380 from its left edge; a single one starts at 240.
PlayerServicesOverlay::Rect PlayerServicesOverlay::Button(int index, int count) {
  const Rect p = Panel();
  const float w = 240, gap = 40;
  const float left = p.x + (p.w - (count * w + (count - 1) * gap)) / 2;
  return {left + index * (w + gap), p.y + p.h - 100, w, 64};
}

// Rows are 56 high with a gap of 8, so row 2 starts 90 + 2 * 64 = 218 below the panel's top.
PlayerServicesOverlay::Rect PlayerServicesOverlay::TargetRow(int index) {
  const Rect p = Panel();
  return {p.x + 60, p.y + 90 + index * (kRowHeight + 8), p.w - 120, kRowHeight};
}

void PlayerServicesOverlay::OnEffect(const Effect& effect) {
  const std::string call = EffectListeners::Text(effect, "call");
  if (effect.kind == "sign_in_dialog") {
    bool open = false;
    for (const auto& [key, value] : effect.fields)
      if (key == "open") open = std::get<bool>(value);
    // A closing effect only clears the sign-in dialog, so another screen that has replaced it
    // stays up.
    if (open)
      screen_ = Screen::SignIn;
    else if (screen_ == Screen::SignIn)
      screen_ = Screen::None;
  } else if (effect.kind == "share") {
    targets_ = Split(EffectListeners::Text(effect, "targets"));
    screen_ = Screen::Share;
    FeedFocus(false);
  } else if (effect.kind == "leaderboard" && call == "show") {
    const GameServicesSimulator* account = GameServicesSimulator::Installed();
    lines_ = {"Best career prize total: " + std::to_string(account ? account->BestScore() : 0)};
    screen_ = Screen::Leaderboard;
  } else if (effect.kind == "achievement" && call == "show") {
    lines_ = Split(EffectListeners::Text(effect, "unlocked"));
    // The count is taken before the heading goes in: "a,b" gives "2 of 5 unlocked", then a and b.
    lines_.insert(lines_.begin(), std::to_string(lines_.size()) + " of 5 unlocked");
    screen_ = Screen::Achievements;
  }
}

void PlayerServicesOverlay::Draw(DrawList& out, TextCache& text, const Letterbox& box) const {
  if (screen_ == Screen::None) return;
  const float w = static_cast<float>(ScreenWidth()), h = static_cast<float>(ScreenHeight());
  AdCardOverlay::Fill(out, box, {0, 0, w, h}, kShade);
  const Rect p = Panel();
  AdCardOverlay::Fill(out, box, p, kPanel);
  AdCardOverlay::Write(out, text, box, Title(screen_), {p.x + p.w / 2, p.y + 48}, 34);
  auto button = [&](Rect r, const std::string& caption, SDL_Color color) {
    AdCardOverlay::Fill(out, box, r, color);
    AdCardOverlay::Write(out, text, box, caption, {r.x + r.w / 2, r.y + r.h / 2}, 28);
  };
  switch (screen_) {
    case Screen::SignIn:
      AdCardOverlay::Write(out, text, box, "Player 1", {p.x + p.w / 2, p.y + p.h / 2 - 30}, 30);
      button(Button(0, 2), "Sign in", kButton);
      button(Button(1, 2), "Cancel", kQuiet);
      break;
    case Screen::Share:
      for (size_t i = 0; i < targets_.size(); ++i)
        button(TargetRow(static_cast<int>(i)), targets_[i], kButton);
      break;
    case Screen::Leaderboard:
    case Screen::Achievements:
      // Six lines are the heading and five entries; the last is centred at 110 + 5 * 44 = 330,
      // above the button that starts at 380.
      for (size_t i = 0; i < lines_.size() && i < 6; ++i)
        AdCardOverlay::Write(out, text, box, lines_[i], {p.x + p.w / 2, p.y + 110 + i * 44.0f}, 28);
      button(Button(0, 1), "Close", kQuiet);
      break;
    case Screen::None:
      break;
  }
}

bool PlayerServicesOverlay::Press(Vec2 game) {
  if (screen_ == Screen::None) return false;
  // Set even when the press hits nothing or closes the screen, so that its release is taken too.
  pressTaken_ = true;
  const bool onPanel = Panel().Contains(game);
  switch (screen_) {
    case Screen::SignIn:
      // The answer goes to the account and screen_ is left alone here; the dialog goes when a
      // sign_in_dialog effect reports it closed. A press on the panel beside both buttons does
      // nothing.
      if (GameServicesSimulator* account = GameServicesSimulator::Installed()) {
        if (Button(0, 2).Contains(game))
          account->AnswerDialog(GameServicesSimulator::Answer::Ok);
        else if (Button(1, 2).Contains(game) || !onPanel)
          account->AnswerDialog(GameServicesSimulator::Answer::Cancel);
      }
      break;
    case Screen::Share: {
      bool picked = !onPanel;  // a press beside the sheet leaves it
      for (size_t i = 0; i < targets_.size(); ++i)
        picked = picked || TargetRow(static_cast<int>(i)).Contains(game);
      if (picked) {
        // Closed before focus is fed back, so the sheet no longer counts as showing when the app
        // regains it.
        Close();
        FeedFocus(true);
      }
      break;
    }
    case Screen::Leaderboard:
    case Screen::Achievements:
      if (Button(0, 1).Contains(game) || !onPanel) Close();
      break;
    case Screen::None:
      break;
  }
  return true;
}

bool PlayerServicesOverlay::Release() {
  const bool taken = pressTaken_;
  pressTaken_ = false;
  return taken;
}

// targets_ is kept, so shareTargets() still gives the last sheet's list after it closes.
void PlayerServicesOverlay::Close() {
  screen_ = Screen::None;
  lines_.clear();
}

}  // namespace sp
