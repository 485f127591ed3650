// Figures per level and skill, then the table and the chart drawn from them.
#include "tools/balance_report/balance_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "scenes/career_levels.h"

namespace sp {
namespace {

// Folds single game results into one line per level and skill, then draws those lines as a
// Markdown table and an SVG chart. The constructor does all the counting and fills the lists of
// lines, levels and skills; Markdown and Svg only read them, fetching lines through find. A
// skill's place in the skill list decides its columns, its colour and its place in the legend.
// Time limits and star marks come from the career level table, not from the results.
std::string Format(const char* format, double value) {
  char text[32];
  // snprintf cuts the text at 31 characters plus the terminator, so this suits single numbers, not
  // long text.
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Levels count from 1 and the table from 0, so level 1 is entry 0. A level outside the table gives
// null, which the callers turn into 0 or "-".
const CareerLevel* LevelOf(int level) {
  return level >= 1 && level <= kCareerLevelCount ? &CareerLevels()[level - 1] : nullptr;
}

int TimeLimit(int level) {
  const CareerLevel* l = LevelOf(level);
  return l ? l->careerAvailableTime : 0;
}

// "75 / 80": the seconds left at a win for two and for three stars.
std::string StarSeconds(int level) {
  const CareerLevel* l = LevelOf(level);
  return l ? std::to_string(l->twoStarSeconds) + " / " + std::to_string(l->threeStarSeconds) : "-";
}

// One colour per skill, in the order the skills are listed.
const char* SkillColour(size_t index) {
  static const char* const kColours[] = {"#1f6fb5", "#e07b1a", "#3a9a48", "#9b59b6"};
  // The 4 has to match the number of colours above; a fifth skill would get the first colour
  // again.
  return kColours[index % 4];
}

}  // namespace

BalanceReport::BalanceReport(const std::vector<AutoplayResult>& results) {
  // Holds pointers into `results`, which is fine because the map does not outlive the constructor.
  std::map<std::pair<int, std::string>, std::vector<const AutoplayResult*>> games;
  // A set, so the levels come out once each and in rising order, which becomes the order of rows
  // and bars.
  std::set<int> levels;
  for (const AutoplayResult& r : results) {
    games[{r.level, r.skill}].push_back(&r);
    levels.insert(r.level);
    if (std::find(skills_.begin(), skills_.end(), r.skill) == skills_.end())
      skills_.push_back(r.skill);
  }
  // "perfect" first: the bound every level must meet.
  std::sort(skills_.begin(), skills_.end(), std::greater<>());
  levels_.assign(levels.begin(), levels.end());
  for (int level : levels_)
    for (const std::string& skill : skills_) {
      const auto it = games.find({level, skill});
      // A pair that was not played gets no line. Past this point there is at least one game, so
      // front() is valid and the means do not divide by zero.
      if (it == games.end()) continue;
      BalanceLine line{.level = level, .skill = skill};
      double money = 0, seconds = 0, lives = 0, stars = 0;
      // The minimums start from the first game, because starting from 0 would hide any higher
      // minimum.
      line.minMoney = it->second.front()->money;
      line.minStars = it->second.front()->stars;
      for (const AutoplayResult* r : it->second) {
        ++line.games;
        // The last game's goal stands for the line, which relies on the goal being the same in all
        // games of one level and skill.
        line.goal = r->goal;
        money += r->money;
        lives += r->livesUsed;
        stars += r->stars;
        line.minMoney = std::min(line.minMoney, r->money);
        line.minStars = std::min(line.minStars, r->stars);
        // Only wins add to the seconds: wins at 100 and 140 seconds plus one loss give a mean of
        // 120.
        if (r->won) {
          ++line.wins;
          seconds += r->seconds;
        }
      }
      line.meanMoney = money / line.games;
      line.meanLivesUsed = lives / line.games;
      line.meanStars = stars / line.games;
      line.meanSecondsToGoal = line.wins > 0 ? seconds / line.wins : 0;
      lines_.push_back(line);
    }
}

// Returns null for a pair without games. The pointer leads into lines_, so it is good only while
// the report lives.
const BalanceLine* BalanceReport::find(int level, const std::string& skill) const {
  for (const BalanceLine& l : lines_)
    if (l.level == level && l.skill == skill) return &l;
  return nullptr;
}

std::string BalanceReport::Markdown(const std::string& runNote) const {
  std::string md =
      "# Career balance\n\n"
      "The autoplayer (`tools/autoplayer/`) plays each career level by pointer, from what "
      "the screen shows, at two skills: `perfect` (quick, flawless hands that cook and brew "
      "ahead) and `casual` (slower hands, one customer at a time, now and then a wrong "
      "piece). " +
      runNote +
      "\n\n"
      "Columns per skill: games won of those played; money at the end as minimum / mean "
      "against the goal; mean seconds from the start to the goal, over the games won; mean "
      "lives used (of 3); stars as mean (least), a loss counting 0. A win earns three stars "
      "with the seconds left on the clock at the level's three-star mark or more, two at its "
      "two-star mark, else one; the marks are set in the level table "
      "(`scenes/career_levels.cpp`) so that the perfect player earns three on every level. "
      "A level ends as soon as the goal is reached, so a won game's money "
      "sits just above the goal: the margin shows in the seconds to the goal against the "
      "time limit.\n\n"
      "![Goal and money made by level](balance.svg)\n\n"
      "| level | time (s) | goal | s left for 2 / 3 stars |";
  // Five columns per skill. This heading, the rule row below, the blank cells and the filled cells
  // must keep the same count or the table breaks.
  for (const std::string& s : skills_)
    md += " " + s + " won | " + s + " money min / mean | " + s + " s to goal | " + s +
          " lives used | " + s + " stars |";
  // Four cells for the fixed columns, then five per skill: two skills make 14.
  md += "\n|---|---|---|---|";
  for (size_t i = 0; i < skills_.size(); ++i) md += "---|---|---|---|---|";
  md += "\n";
  for (int level : levels_) {
    // front() is valid here, since a level in the list means there was a result, and that result
    // also added a skill.
    const BalanceLine* any = find(level, skills_.front());
    md += "| " + std::to_string(level) + " | " + std::to_string(TimeLimit(level)) + " | " +
          std::to_string(any ? any->goal : 0) + " | " + StarSeconds(level) + " |";
    for (const std::string& s : skills_) {
      const BalanceLine* l = find(level, s);
      if (!l) {
        // Blank cells for the five columns keep the next skill under its own headings.
        md += " | | | | |";
        continue;
      }
      md += " " + std::to_string(l->wins) + "/" + std::to_string(l->games) + " | " +
            std::to_string(l->minMoney) + " / " + Format("%.0f", l->meanMoney) + " | " +
            (l->wins > 0 ? Format("%.0f", l->meanSecondsToGoal) : "-") + " | " +
            Format("%.2f", l->meanLivesUsed) + " | " + Format("%.2f", l->meanStars) + " (" +
            std::to_string(l->minStars) + ") |";
    }
    md += "\n";
  }
  return md;
}

// Goal as bars, each skill's mean money as a line with dots.
std::string BalanceReport::Svg() const {
  constexpr double kWidth = 960, kHeight = 440, kLeft = 70, kRight = 20, kTop = 40, kBottom = 50;
  double top = 0;
  for (const BalanceLine& l : lines_) top = std::max({top, l.meanMoney, double(l.goal)});
  // Rounds the scale up to a multiple of 500, so 1230 becomes 1500. The floor of 500 keeps y from
  // dividing by zero when there are no lines.
  top = std::max(500.0, std::ceil(top / 500) * 500);
  const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
  // The width for one level; the 1 avoids dividing by zero in an empty report. Ten levels share
  // 870 units, 87 each, and the first centre is at 70 + 43.5 = 113.5.
  const double slot = plotW / std::max<size_t>(1, levels_.size());
  const auto x = [&](size_t i) { return kLeft + slot * (static_cast<double>(i) + 0.5); };
  // SVG's y grows downwards, so the money is turned over: 0 lands at 390, the foot of the plot,
  // and `top` at 40.
  const auto y = [&](double money) { return kTop + plotH * (1 - money / top); };

  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Format("%.0f", kWidth) +
                    "\" height=\"" + Format("%.0f", kHeight) +
                    "\" font-family=\"sans-serif\" font-size=\"12\">\n"
                    "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
                    "<text x=\"" +
                    Format("%.0f", kLeft) +
                    "\" y=\"22\" font-size=\"15\">Goal and money made by career level</text>\n";
  // Six lines, from 0 to `top`. As `top` is a multiple of 500 the step is a whole number, so the
  // sum reaches `top` exactly and the last line is not lost to rounding.
  for (double m = 0; m <= top; m += top / 5) {
    svg += "<line x1=\"" + Format("%.1f", kLeft) + "\" x2=\"" + Format("%.1f", kWidth - kRight) +
           "\" y1=\"" + Format("%.1f", y(m)) + "\" y2=\"" + Format("%.1f", y(m)) +
           "\" stroke=\"#ddd\"/>\n<text x=\"" + Format("%.1f", kLeft - 8) + "\" y=\"" +
           Format("%.1f", y(m) + 4) + "\" text-anchor=\"end\">$" + Format("%.0f", m) + "</text>\n";
  }
  for (size_t i = 0; i < levels_.size(); ++i) {
    const BalanceLine* any = find(levels_[i], skills_.front());
    const double goal = any ? any->goal : 0;
    // The bar fills 70% of the slot around its centre. Bars are written before the skill lines
    // because SVG paints later elements on top.
    svg += "<rect x=\"" + Format("%.1f", x(i) - slot * 0.35) + "\" y=\"" + Format("%.1f", y(goal)) +
           "\" width=\"" + Format("%.1f", slot * 0.7) + "\" height=\"" +
           Format("%.1f", y(0) - y(goal)) + "\" fill=\"#c8c8c8\"/>\n<text x=\"" +
           Format("%.1f", x(i)) + "\" y=\"" + Format("%.1f", y(0) + 18) +
           "\" text-anchor=\"middle\">" + std::to_string(levels_[i]) + "</text>\n";
  }
  for (size_t k = 0; k < skills_.size(); ++k) {
    // A level this skill did not play adds no point, so the line runs straight between its
    // neighbours.
    std::string points;
    for (size_t i = 0; i < levels_.size(); ++i)
      if (const BalanceLine* l = find(levels_[i], skills_[k])) {
        points += Format("%.1f", x(i)) + "," + Format("%.1f", y(l->meanMoney)) + " ";
        svg += "<circle cx=\"" + Format("%.1f", x(i)) + "\" cy=\"" +
               Format("%.1f", y(l->meanMoney)) + "\" r=\"3\" fill=\"" + SkillColour(k) + "\"/>\n";
      }
    svg += "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + SkillColour(k) +
           "\" stroke-width=\"2\"/>\n";
  }
  // Legend, and the axis name.
  double legendX = kWidth - kRight - 330;
  svg += "<rect x=\"" + Format("%.0f", legendX) +
         "\" y=\"12\" width=\"14\" height=\"10\" fill=\"#c8c8c8\"/><text x=\"" +
         Format("%.0f", legendX + 18) + "\" y=\"21\">goal</text>\n";
  for (size_t k = 0; k < skills_.size(); ++k) {
    // Moves on before drawing, because the goal's entry took the first place: goal at 610, then
    // skills at 690, 770 and so on.
    legendX += 80;
    svg += "<line x1=\"" + Format("%.0f", legendX) + "\" x2=\"" + Format("%.0f", legendX + 14) +
           "\" y1=\"17\" y2=\"17\" stroke=\"" + SkillColour(k) +
           "\" stroke-width=\"2\"/><text x=\"" + Format("%.0f", legendX + 18) + "\" y=\"21\">" +
           skills_[k] + " mean</text>\n";
  }
  svg += "<text x=\"" + Format("%.1f", kLeft + plotW / 2) + "\" y=\"" +
         Format("%.0f", kHeight - 10) + "\" text-anchor=\"middle\">career level</text>\n</svg>\n";
  return svg;
}

}  // namespace sp
