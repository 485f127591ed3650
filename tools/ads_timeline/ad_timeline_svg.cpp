// Lanes top to bottom; in each, marks above the band and ticks under it.
#include "tools/ads_timeline/ad_timeline_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace sp {
namespace {

constexpr double kWidth = 960, kLeft = 70, kRight = 20, kHead = 112, kLaneHeight = 66;
constexpr double kLaneSeconds = 15 * 60;

struct Swatch {
  const char* name;
  const char* colour;
};

// The screens in the order a session meets them; any other is grey.
constexpr Swatch kScreens[] = {
    {"start-up", "#d4d4d4"},   {"sign-in", "#c9c3e6"},        {"menu", "#a9cbe8"},
    {"career map", "#bfe0b8"}, {"shop", "#f1d79f"},           {"kitchen", "#ececec"},
    {"pause", "#9e9e9e"},      {"continue offer", "#f4b6ad"}, {"lives offer", "#e89bb8"},
    {"level won", "#8fcf8a"},  {"level lost", "#e0897f"},
};
constexpr Swatch kKinds[] = {
    {"interstitial", "#e07b1a"}, {"video", "#1f6fb5"}, {"rewarded", "#3a9a48"}};
constexpr const char* kRefused = "#8c8c8c";
constexpr const char* kUnfilled = "#c0392b";

const char* Colour(const Swatch* from, const Swatch* to, const std::string& name) {
  const Swatch* s = std::find_if(from, to, [&](const Swatch& w) { return name == w.name; });
  return s == to ? "#bbbbbb" : s->colour;
}

// Numbers in the picture: one decimal place is finer than a pixel.
std::string N(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::string Escaped(const std::string& text) {
  std::string out;
  for (char ch : text) {
    if (ch == '&')
      out += "&amp;";
    else if (ch == '<')
      out += "&lt;";
    else if (ch == '>')
      out += "&gt;";
    else
      out += ch;
  }
  return out;
}

std::string Rect(double x, double y, double w, double h, const char* fill) {
  return "<rect x=\"" + N(x) + "\" y=\"" + N(y) + "\" width=\"" + N(w) + "\" height=\"" + N(h) +
         "\" fill=\"" + fill + "\"/>\n";
}

std::string Label(double x, double y, const std::string& text, const char* anchor = "start") {
  return "<text x=\"" + N(x) + "\" y=\"" + N(y) + "\" text-anchor=\"" + anchor + "\">" +
         Escaped(text) + "</text>\n";
}

// A decision's mark, with its line of the timeline as the tooltip.
std::string Mark(double x, double y, double w, double h, const char* fill,
                 const AdDecisionEntry& d) {
  return "<rect x=\"" + N(x) + "\" y=\"" + N(y) + "\" width=\"" + N(w) + "\" height=\"" + N(h) +
         "\" fill=\"" + fill + "\"><title>" +
         Escaped(AdTimeline::Clock(d.at) + " " + d.screen + ", " + d.page + ": " +
                 AdTimeline::Outcome(d)) +
         "</title></rect>\n";
}

// A legend: a swatch and its name each, left to right from `x`, on as many
// rows as the width needs; `y` ends on the last row's baseline.
std::string Legend(double x, double& y, const Swatch* from, const Swatch* to) {
  std::string svg;
  double at = x;
  for (const Swatch* s = from; s != to; ++s) {
    const double width = 26 + 6.4 * static_cast<double>(std::string(s->name).size());
    if (at + width > kWidth - kRight) {
      at = x;
      y += 16;
    }
    svg += Rect(at, y - 9, 12, 10, s->colour) + Label(at + 16, y, s->name);
    at += width;
  }
  return svg;
}

}  // namespace

std::string AdTimelineSvg::Draw(const AdTimeline& timeline, const std::string& title) {
  const double seconds = std::max(1.0, timeline.seconds);
  const int lanes = static_cast<int>(std::ceil(seconds / kLaneSeconds));
  const double span = std::min(seconds, kLaneSeconds);  // seconds a lane shows
  const double plotW = kWidth - kLeft - kRight;
  const double height = kHead + lanes * kLaneHeight + 10;
  const auto x = [&](double at) { return kLeft + plotW * std::fmod(at, span) / span; };
  const auto laneTop = [&](double at) {
    return kHead + kLaneHeight * std::min<double>(lanes - 1, std::floor(at / span));
  };
  const std::string firstLine = title.substr(0, title.find('\n'));

  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + N(kWidth) +
                    "\" height=\"" + N(height) +
                    "\" font-family=\"sans-serif\" font-size=\"12\">\n"
                    "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
                    "<text x=\"" +
                    N(kLeft) + "\" y=\"22\" font-size=\"15\">" + Escaped(firstLine) + "</text>\n";
  const AdSummary s = timeline.Summary();
  svg += Label(kLeft, 42,
               std::to_string(s.shownCount) + " ads shown (" + N(s.shownCount * 3600.0 / seconds) +
                   " an hour), " + std::to_string(s.refused) + " requests refused, " +
                   std::to_string(s.unfilled) + " asked with nothing shown");
  double legendY = 62;
  svg += Legend(kLeft, legendY, std::begin(kScreens), std::end(kScreens));
  legendY += 18;
  svg += Legend(kLeft, legendY, std::begin(kKinds), std::end(kKinds));
  const double tickLegend = kLeft + 300;
  svg += Rect(tickLegend, legendY - 8, 2, 9, kRefused) + Label(tickLegend + 6, legendY, "refused");
  svg += Rect(tickLegend + 70, legendY - 8, 2, 9, kUnfilled) +
         Label(tickLegend + 76, legendY, "asked, nothing shown");

  // Lanes: minute lines, a label every five minutes.
  for (int lane = 0; lane < lanes; ++lane) {
    const double top = kHead + kLaneHeight * lane;
    svg += "<g fill=\"#777\" font-size=\"10\">" + Label(kLeft - 6, top + 19, "ads", "end") +
           Label(kLeft - 6, top + 40, "screens", "end") + "</g>\n";
    for (double m = 0; m <= span + 1e-6; m += 60) {
      const double at = kLeft + plotW * m / span;
      svg += "<line x1=\"" + N(at) + "\" x2=\"" + N(at) + "\" y1=\"" + N(top + 4) + "\" y2=\"" +
             N(top + 52) + "\" stroke=\"#ddd\"/>\n";
      const double minute = (lane * span + m) / 60;
      if (std::fmod(std::round(minute), 5) == 0 && lane * span + m <= seconds + 1e-6)
        svg += Label(at, top + 64, AdTimeline::Clock(lane * span + m), "middle");
    }
  }
  for (const ScreenBand& b : timeline.screens) {
    // A stay that crosses into the next lane is drawn in both.
    for (double from = b.from; from < b.to;) {
      const double laneEnd = (std::floor(from / span) + 1) * span;
      const double to = std::min(b.to, laneEnd);
      svg += Rect(x(from), laneTop(from) + 28, std::max(0.5, plotW * (to - from) / span), 16,
                  Colour(std::begin(kScreens), std::end(kScreens), b.screen));
      from = to;
    }
  }
  for (const AdDecisionEntry& d : timeline.decisions) {
    const double top = laneTop(d.at);
    if (!d.shown.empty())
      svg += Mark(x(d.at), top + 4, std::max(2.0, plotW * d.shownFor / span), 22,
                  Colour(std::begin(kKinds), std::end(kKinds), d.shown), d);
    else
      svg += Mark(x(d.at), top + 46, 1.5, d.allowed ? 8 : 5, d.allowed ? kUnfilled : kRefused, d);
  }
  return svg + "</svg>\n";
}

}  // namespace sp
