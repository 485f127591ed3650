// The summary's figures and the text: one line a decision, then the summary.
#include "tools/ads_timeline/ad_timeline.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace sp {
namespace {

// A reason without its figures ("time gate closed for 12.50 s" reads as
// "time gate closed"), so that alike refusals add up.
std::string Generalised(const std::string& reason) {
  // Only the first " for " is looked at, and it counts only with a digit right behind its five
  // characters: "closed for 12.50 s" is cut to "closed", "closed for good" stays whole.
  const size_t at = reason.find(" for ");
  if (at == std::string::npos || at + 5 >= reason.size() ||
      !std::isdigit(static_cast<unsigned char>(reason[at + 5])))
    return reason;
  return reason.substr(0, at);
}

// 5 ads in 1800 s make 10 an hour; a session of no length gives 0 instead of a division by zero.
double PerHour(int count, double seconds) {
  return seconds > 0 ? count * 3600.0 / seconds : 0;
}

}  // namespace

void AdTimeline::Enter(double at, const std::string& screen) {
  // Staying on the same screen adds no band, so this may be called after every frame. The open
  // band keeps to == from until the next screen or EndAt closes it.
  if (!screens.empty() && screens.back().screen == screen) return;
  if (!screens.empty()) screens.back().to = at;
  screens.push_back({.from = at, .to = at, .screen = screen});
}

void AdTimeline::EndAt(double at) {
  seconds = at;
  // A decision made exactly at the end stays, whereas a band that starts there would have no
  // length and goes.
  std::erase_if(decisions, [at](const AdDecisionEntry& d) { return d.at > at; });
  std::erase_if(screens, [at](const ScreenBand& b) { return b.from >= at; });
  // Has to follow the erasing, which may uncover a band that ended too late: with the end at 3600,
  // a menu from 3500 to 3605 and a shop from 3605 leave the menu alone, cut to 3600.
  if (!screens.empty()) screens.back().to = at;
}

// Goes by the page that asked, not by the kind shown: a rewarded video on another page still
// counts as unasked.
bool AdTimeline::Unasked(const AdDecisionEntry& d) {
  return !d.shown.empty() && d.page != "rewarded";
}

// Each decision lands in exactly one of refused, unfilled and shownCount, so the three add up to
// decisions.
AdSummary AdTimeline::Summary() const {
  AdSummary s{.seconds = seconds};
  std::optional<double> last;
  for (size_t i = 0; i < decisions.size(); ++i) {
    const AdDecisionEntry& d = decisions[i];
    ++s.decisions;
    if (!d.allowed) {
      ++s.refused;
      ++s.refusals[Generalised(d.reason)];
      continue;
    }
    if (d.shown.empty()) {
      ++s.unfilled;
      continue;
    }
    ++s.shownCount;
    ++s.shown[{d.page, d.shown}];
    if (d.shown == "rewarded") {
      ++s.rewardedViews;
      ++s.paid[d.paid];
    }
    // Ads the player asked for leave `last` untouched, so a gap runs straight across them: unasked
    // ads at 100, 400 and 1000 s with a requested one at 460 s give gaps of 300 and 600 s.
    if (!Unasked(d)) continue;
    if (!s.firstAd) s.firstAd = i;
    if (last) {
      // Measured from start to start in session seconds, so the time the earlier ad stood on the
      // screen is part of the gap.
      const double gap = d.at - *last;
      // value_or(gap) lets the first gap stand as both shortest and longest.
      s.shortestGap = std::min(s.shortestGap.value_or(gap), gap);
      s.longestGap = std::max(s.longestGap.value_or(gap), gap);
    }
    last = d.at;
  }
  return s;
}

std::string AdTimeline::Clock(double seconds) {
  // Rounds before splitting into minutes and seconds, so 59.6 s reads "1:00" and never "0:60".
  // Negative times read as zero.
  const long whole = std::lround(std::max(0.0, seconds));
  char text[32];
  if (whole >= 3600)
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
  else
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

// The text doubles as a key: Text() merges neighbouring decisions only when their outcomes are
// equal, so whatever is added here can also split lines that used to share one.
std::string AdTimeline::Outcome(const AdDecisionEntry& d) {
  if (!d.allowed)
    return "refused: " + (d.reason.empty() ? std::string("no reason given") : d.reason);
  std::string text = "asked ";
  for (size_t i = 0; i < d.asked.size(); ++i)
    text += (i > 0 ? ", then " : "") + d.asked[i].network + " (" + d.asked[i].fill + ")";
  if (d.shown.empty()) return text + ": nothing shown";
  text += ": " + (d.shown == "rewarded" ? std::string("rewarded video") : d.shown) + " from " +
          d.shownBy + ", " + std::to_string(std::lround(d.shownFor)) + " s";
  if (d.shown == "rewarded") text += "; paid " + d.paid;
  return text;
}

std::string AdTimeline::Text(const std::string& title) const {
  std::string text = title +
                     "\nsession: the player's time since start; clock: the game clock on which "
                     "the gaps are counted (it stands still while the game is paused, on an offer "
                     "and while an ad shows)\n\n";
  char line[512];
  std::snprintf(line, sizeof line, "%8s %8s  %-15s %-9s %-11s %s\n", "session", "clock", "screen",
                "page", "rule", "decision");
  text += line;
  // Alike decisions of one moment (every level button of the career map
  // asks) share a line.
  for (size_t i = 0, n = 1; i < decisions.size(); i += n) {
    const AdDecisionEntry& d = decisions[i];
    const std::string outcome = Outcome(d);
    // Counts the run of alike neighbours starting at i; the outer loop then steps over all n of
    // them. Screen and clock are not compared, and the line prints those of the first.
    for (n = 1; i + n < decisions.size(); ++n) {
      const AdDecisionEntry& next = decisions[i + n];
      if (next.at != d.at || next.page != d.page || next.rule != d.rule || Outcome(next) != outcome)
        break;
    }
    // Only the columns go through the fixed buffer, where snprintf cuts off what does not fit; the
    // outcome is appended as a string and may have any length.
    std::snprintf(line, sizeof line, "%8s %8.1f  %-15s %-9s %-11s ", Clock(d.at).c_str(), d.clock,
                  d.screen.c_str(), d.page.c_str(), d.rule.empty() ? "-" : d.rule.c_str());
    text += line + outcome + (n > 1 ? " (" + std::to_string(n) + " requests at once)" : "") + "\n";
  }
  const AdSummary s = Summary();
  text += "\nSummary of " + Clock(s.seconds) + " of play\n";
  std::snprintf(line, sizeof line, "  ads shown: %d (%.1f an hour)\n", s.shownCount,
                PerHour(s.shownCount, s.seconds));
  text += line;
  for (const auto& [key, count] : s.shown) {
    std::snprintf(line, sizeof line, "    %-9s %-12s %3d  %5.1f an hour\n", key.first.c_str(),
                  key.second.c_str(), count, PerHour(count, s.seconds));
    text += line;
  }
  if (s.firstAd) {
    // firstAd is an index into decisions, valid here because Summary() has just been made from the
    // same list.
    const AdDecisionEntry& first = decisions[*s.firstAd];
    text += "  first ad: " + Clock(first.at) + " after start (" + first.page + ", " + first.shown +
            " from " + first.shownBy + ")\n";
  } else {
    text += "  first ad: none in this session\n";
  }
  // Both gaps are set in the same step, so testing the shortest covers the longest too.
  if (s.shortestGap)
    text += "  gaps between ads not asked for: shortest " + Clock(*s.shortestGap) + ", longest " +
            Clock(*s.longestGap) + "\n";
  else
    text += "  gaps between ads not asked for: none (fewer than two such ads)\n";
  text += "  rewarded views: " + std::to_string(s.rewardedViews);
  std::string paid;
  for (const auto& [what, count] : s.paid)
    paid += (paid.empty() ? "" : ", ") + what + " x" + std::to_string(count);
  text += (paid.empty() ? "" : "; paid " + paid) + "\n";
  text += "  decisions: " + std::to_string(s.decisions) + ": " + std::to_string(s.shownCount) +
          " shown, " + std::to_string(s.unfilled) + " asked with nothing shown, " +
          std::to_string(s.refused) + " refused\n";
  // Map order: the reasons come out alphabetically, not by how often they occurred.
  for (const auto& [reason, count] : s.refusals) {
    std::snprintf(line, sizeof line, "    %4d  %s\n", count, reason.c_str());
    text += line;
  }
  return text;
}

}  // namespace sp
