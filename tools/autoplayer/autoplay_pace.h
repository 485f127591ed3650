// How a person spends the time around the games: how long a new screen or
// a panel is looked at before it is tapped, whether an offer of a video is
// taken, a pause now and then and a moment of looking away. The default is the autoplayer's own
// brisk pace, which never pauses and declines every offer.
#pragma once

namespace sp {

struct AutoplayPace {
  struct Range {
    double min = 0, max = 0;  // seconds, drawn evenly between them
  };
  Range screenLook{0.6, 0.6};    // a new screen, before its first tap
  Range endPanelLook{1.5, 1.5};  // the end-of-game panel, before going on
  Range offerLook{0, 0};         // the continue or lives offer, before the answer
  double videoOfferShare = 0;    // of those offers, answered by watching the video
  double pausedGameShare = 0;    // of the games, paused once
  Range pauseAfter{0, 0};        // seconds of play before that pause
  Range pauseLength{0, 0};
  // Spells of looking away from the kitchen without pausing: the seconds of
  // play between two of them (none when 0), and their length.
  Range lookAwayEvery{0, 0};
  Range lookAwayLength{0, 0};

  // A person at ease between games, for the ads dry run.
  static AutoplayPace Person();
};

}  // namespace sp
