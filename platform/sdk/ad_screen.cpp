// The one card on the screen and the banner strip.
#include "platform/sdk/ad_screen.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/runtime.h"

namespace sp {
namespace {

// Keeps one shared state, a card slot and a banner flag, behind static calls. Open fills the slot,
// then suspends the game and takes its focus. Close and Skip both end in Finish, which empties the
// slot, resumes the game, gives focus back and then runs the card's callback. The banner flag
// changes independently of the card.
struct ScreenState {
  std::optional<AdScreen::Card> card;
  bool banner = false;
};

ScreenState& State() {
  static ScreenState state;
  return state;
}

const char* KindText(AdScreen::Kind kind) {
  return kind == AdScreen::Kind::Video ? "video" : "interstitial";
}

}  // namespace

void AdScreen::Install() {
  // A card still up is dropped here without its callback being run.
  State() = {};
  RegisterDriverCommand("sdk close", [](const std::string& args) {
    return args.empty() ? Close() : "sdk close takes no arguments";
  });
  RegisterDriverCommand("sdk skip", [](const std::string& args) {
    return args.empty() ? Skip() : "sdk skip takes no arguments";
  });
}

bool AdScreen::Open(std::string network, Kind kind, Closed closed) {
  if (State().card) return false;
  // Must come before the next statement, which moves network away.
  EmitEffect(
      {"sdk", {{"sdk", network}, {"screen", std::string("open")}, {"card", KindText(kind)}}});
  State().card = Card{std::move(network), kind, UnscaledTime(), std::move(closed)};
  // Escape is the device's back key: it closes the card once its close control shows.
  SuspendGame(true, [] {
    if (CloseControlShown()) Close();
  });
  FeedFocus(false);
  return true;
}

const AdScreen::Card* AdScreen::Current() {
  return State().card ? &*State().card : nullptr;
}

double AdScreen::SecondsLeft() {
  const Card* card = Current();
  if (!card || card->kind != Kind::Video) return 0;
  // A video opened at 100 has 6 seconds left at 104, and 0 rather than -2 at 112.
  return std::max(0.0, kVideoSeconds - (UnscaledTime() - card->openedAt));
}

bool AdScreen::CloseControlShown() {
  const Card* card = Current();
  if (!card) return false;
  if (card->kind == Kind::Video) return SecondsLeft() <= 0;
  return UnscaledTime() - card->openedAt >= kCloseAfterSeconds;
}

// Does not ask CloseControlShown; the Escape handler checks that itself.
std::string AdScreen::Close() {
  return Finish(true);
}

std::string AdScreen::Skip() {
  const Card* card = Current();
  // With no card, Finish supplies the error text.
  if (card && card->kind != Kind::Video) return "the ad on screen is not a video; it has no skip";
  return Finish(false);
}

std::string AdScreen::Finish(bool watched) {
  if (!State().card) return "no ad on screen";
  Card card = std::move(*State().card);
  // Moving the card out leaves the slot occupied, so it is emptied before the callback, which may
  // then Open another card.
  State().card.reset();
  EmitEffect({"sdk",
              {{"sdk", card.network},
               {"screen", std::string(watched ? "close" : "skip")},
               {"card", KindText(card.kind)}}});
  SuspendGame(false);
  FeedFocus(true);
  if (card.closed) card.closed(watched);
  return "";
}

void AdScreen::SetBanner(bool shown) {
  State().banner = shown;
}

bool AdScreen::BannerShown() {
  return State().banner;
}

}  // namespace sp
