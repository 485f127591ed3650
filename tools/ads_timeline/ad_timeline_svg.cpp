// Lanes top to bottom; in each, marks above the band and ticks under it.
#include "tools/ads_timeline/ad_timeline_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace sp {
namespace {

constexpr double kWidth = 960, kLeft = 70, kRight = 20, kLaneHeight = 66;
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

// Where a moment of the session lies: its lane, and its place along it.
struct Layout {
  double seconds = 1;
  int lanes = 1;
  double span = kLaneSeconds;  // seconds a lane shows
  double top = 0;              // of the first lane
  double plotW = kWidth - kLeft - kRight;

  int Lane(double at) const {
    return std::clamp(static_cast<int>(std::floor(at / span)), 0, lanes - 1);
  }
  double X(double at) const { return kLeft + plotW * (at - Lane(at) * span) / span; }
  double LaneTop(int lane) const { return top + kLaneHeight * lane; }
};

// The title's first line, the figures, and the legends; `height` is where
// the lanes may start.
std::string Heading(const AdTimeline& timeline, const std::string& title, double& height) {
  const AdSummary s = timeline.Summary();
  std::string svg = "<text x=\"" + N(kLeft) + "\" y=\"22\" font-size=\"15\">" +
                    Escaped(title.substr(0, title.find('\n'))) + "</text>\n" +
                    Label(kLeft, 42,
                          std::to_string(s.shownCount) + " ads shown (" +
                              N(s.shownCount * 3600.0 / std::max(1.0, timeline.seconds)) +
                              " an hour), " + std::to_string(s.refused) + " requests refused, " +
                              std::to_string(s.unfilled) + " asked with nothing shown");
  double y = 62;
  svg += Legend(kLeft, y, std::begin(kScreens), std::end(kScreens));
  y += 18;
  svg += Legend(kLeft, y, std::begin(kKinds), std::end(kKinds));
  const double ticks = kLeft + 300;
  svg += Rect(ticks, y - 8, 2, 9, kRefused) + Label(ticks + 6, y, "refused");
  svg += Rect(ticks + 70, y - 8, 2, 9, kUnfilled) + Label(ticks + 76, y, "asked, nothing shown");
  height = y + 14;
  return svg;
}

// Each lane's row names, minute lines and a time every five minutes (every
// minute in a short session).
std::string Grid(const Layout& l) {
  const int every = l.span > 600 ? 5 : 1;
  std::string svg;
  for (int lane = 0; lane < l.lanes; ++lane) {
    const double top = l.LaneTop(lane);
    svg += "<g fill=\"#777\" font-size=\"10\">" + Label(kLeft - 6, top + 19, "ads", "end") +
           Label(kLeft - 6, top + 40, "screens", "end") + "</g>\n";
    for (int minute = 0; minute * 60 <= l.span + 1e-6; ++minute) {
      const double at = kLeft + l.plotW * minute * 60 / l.span;
      svg += "<line x1=\"" + N(at) + "\" x2=\"" + N(at) + "\" y1=\"" + N(top + 4) + "\" y2=\"" +
             N(top + 52) + "\" stroke=\"#ddd\"/>\n";
      const double time = lane * l.span + minute * 60;
      if (static_cast<int>(std::lround(time / 60)) % every == 0 && time <= l.seconds + 1e-6)
        svg += Label(at, top + 64, AdTimeline::Clock(time), "middle");
    }
  }
  return svg;
}

// A stay that crosses into the next lane is drawn in both.
std::string Bands(const AdTimeline& timeline, const Layout& l) {
  std::string svg;
  for (const ScreenBand& b : timeline.screens)
    for (double from = b.from; from < b.to;) {
      const double to = std::min(b.to, (l.Lane(from) + 1) * l.span);
      svg += Rect(l.X(from), l.LaneTop(l.Lane(from)) + 28,
                  std::max(0.5, l.plotW * (to - from) / l.span), 16,
                  Colour(std::begin(kScreens), std::end(kScreens), b.screen));
      if (to <= from) break;  // the very end of the last lane
      from = to;
    }
  return svg;
}

std::string Marks(const AdTimeline& timeline, const Layout& l) {
  std::string svg;
  for (const AdDecisionEntry& d : timeline.decisions) {
    const double top = l.LaneTop(l.Lane(d.at));
    if (!d.shown.empty())
      svg += Mark(l.X(d.at), top + 4, std::max(2.0, l.plotW * d.shownFor / l.span), 22,
                  Colour(std::begin(kKinds), std::end(kKinds), d.shown), d);
    else
      svg += Mark(l.X(d.at), top + 46, 1.5, d.allowed ? 8 : 5, d.allowed ? kUnfilled : kRefused, d);
  }
  return svg;
}

}  // namespace

std::string AdTimelineSvg::Draw(const AdTimeline& timeline, const std::string& title) {
  Layout l;
  l.seconds = std::max(1.0, timeline.seconds);
  l.lanes = static_cast<int>(std::ceil(l.seconds / kLaneSeconds));
  l.span = std::min(l.seconds, kLaneSeconds);
  const std::string heading = Heading(timeline, title, l.top);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + N(kWidth) + "\" height=\"" +
         N(l.top + l.lanes * kLaneHeight + 10) +
         "\" font-family=\"sans-serif\" font-size=\"12\">\n"
         "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n" +
         heading + Grid(l) + Bands(timeline, l) + Marks(timeline, l) + "</svg>\n";
}

}  // namespace sp
