// The ads dry run's record: the screens the player was on, every ad decision
// the controller made with the networks it asked and what the player saw,
// and the summary a configuration's maker reads.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sp {

struct ScreenBand {
  double from = 0, to = 0;  // session seconds
  std::string screen;       // "menu", "kitchen", "pause", "level won"...
};

struct AskedNetwork {
  std::string network;  // "atlas" (the main network) or "vista" (the video network)
  std::string fill;     // "filled", or why not: "no fill", "loading", "none loaded"...
};

struct AdDecisionEntry {
  double at = 0;     // session seconds, the player's own clock
  double clock = 0;  // the game clock, on which the controller counts its gaps
  std::string screen, page, rule;
  bool allowed = false;             // a network was asked
  std::string reason;               // why none was asked
  std::vector<AskedNetwork> asked;  // in the order asked
  std::string shown;                // "interstitial", "video" or "rewarded"; empty: nothing
  std::string shownBy;              // the network that showed it
  double shownFor = 0;              // seconds it stood on the screen
  std::string paid;                 // a rewarded video: what it paid
};

struct AdSummary {
  double seconds = 0;  // of the session
  int decisions = 0, shownCount = 0, unfilled = 0, refused = 0;
  std::map<std::pair<std::string, std::string>, int> shown;  // by page and kind
  std::map<std::string, int> refusals;                       // by reason, the figures left out
  std::optional<size_t> firstAd;                             // entry of the first ad not asked for
  std::optional<double> shortestGap, longestGap;             // seconds between ads not asked for
  int rewardedViews = 0;
  std::map<std::string, int> paid;  // what the rewarded views paid
};

class AdTimeline {
 public:
  double seconds = 0;  // the session's length
  std::vector<ScreenBand> screens;
  std::vector<AdDecisionEntry> decisions;

  // The player is on `screen` from `at` on; a band per stay.
  void Enter(double at, const std::string& screen);
  // Drops what came after `at` and closes the last band there.
  void EndAt(double at);

  AdSummary Summary() const;
  // `title` heads the text: the timeline, a line a decision, then the summary.
  std::string Text(const std::string& title) const;

  static std::string Clock(double seconds);              // "m:ss", or "h:mm:ss" from an hour
  static std::string Outcome(const AdDecisionEntry& d);  // the decision as a sentence
  // Ads the player did not ask for: every one but a rewarded video asked for.
  static bool Unasked(const AdDecisionEntry& d);
};

}  // namespace sp
