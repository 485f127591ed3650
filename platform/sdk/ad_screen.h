// What the simulated ad networks put on the screen: at most one full-screen
// card (an interstitial or a video) and the banner strip at the top. Opening a
// card takes the app's focus away and closing it gives it back, as a real
// full-screen ad does; the window draws the card and the driver closes it.
#pragma once

#include <functional>
#include <string>

namespace sp {

class AdScreen {
 public:
  enum class Kind { Interstitial, Video };  // a video counts down and can be skipped
  // Called once when the card goes: `watched` is false only for a skip.
  using Closed = std::function<void(bool watched)>;

  static constexpr double kCloseAfterSeconds = 3;  // an interstitial's close control
  static constexpr double kVideoSeconds = 10;      // a video's length

  struct Card {
    std::string network;  // "atlas" or "vista"
    Kind kind = Kind::Interstitial;
    double openedAt = 0;  // unscaled seconds
    Closed closed;
  };

  // A fresh run: nothing on screen; registers the driver's "sdk close" and
  // "sdk skip". Once per fresh runtime.
  static void Install();
  // Puts a card up; false (and nothing changes) while another card shows.
  static bool Open(std::string network, Kind kind, Closed closed);
  static const Card* Current();     // null when no card shows
  static double SecondsLeft();      // of a video's countdown; 0 for an interstitial
  static bool CloseControlShown();  // interstitial after 3 s, video at the end

  // The driver's "sdk close": the player waited for the close control (a
  // video counts as watched). Error text when no card shows.
  static std::string Close();
  static std::string Skip();  // a video's skip control; error text otherwise

  static void SetBanner(bool shown);
  static bool BannerShown();

 private:
  static std::string Finish(bool watched);
};

}  // namespace sp
