// SubTimer: a countdown whose due time lives in the preference store, so it
// keeps running while the app is closed. It shows the remaining time on its
// labels every `updateDelay` seconds of unscaled time and, once the due time
// has passed, sends "GainSomethingByTime" to the components of its object.
// Its object answers "StartNextTime" (re-arm: due = now + duration).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

namespace sp {

class SubTimer : public ComponentOf<SubTimer> {
 public:
  static constexpr const char* kClassName = "SubTimer";
  using TextFunction = std::string (SubTimer::*)();

  std::vector<ObjectRef> timeText;  // labels showing the timer text
  ObjectRef timeTextUI;             // optional further labels
  ObjectRef timeTextGui;
  std::vector<ObjectRef> timeTextMesh;  // the first shows the text, the others copy it
  std::string prefString;               // preference key of the due time
  std::string dicKeyType;               // word of this timer's text function in lootWords
  bool initialized = false;
  std::string emptyText;  // shown when due, and for words without a function
  bool useTextSystem = true;
  float updateDelay = 1;     // seconds of unscaled time; 0 or less: never updated
  std::string text = "{0}";  // composite format: {0}, {1} ... filled from `keys`
  std::vector<std::string> keys;
  std::map<std::string, TextFunction> lootWords;
  double lastTime = 0;  // unscaled time of the last label update
  bool shouldContinuToNextTime = false;
  int secondsToGo = 0;
  int minuteToGo = 30;
  int hoursToGo = 0;

  void Created() override;
  void Step() override;
  bool Message(std::string_view name) override;
  void Fields(FieldVisitor& v) override;

  void StartNextTime();  // due = now + duration
  void FinishTime();     // due = now + 1 s
  void UpdateLabel();
  void UpdateStuff();  // sends "GainSomethingByTime"
  void Initialize();   // registers the timer's text function under dicKeyType

  // The timer's own word: the countdown ("2 Days", "05:07"), or emptyText once
  // due (and then it tells its object).
  std::string TimerText();
  int64_t Duration() const;  // seconds

  // {0}, {1} ... replaced by args (a missing one by nothing); {{ and }} are braces.
  static std::string FormatText(std::string_view format, const std::vector<std::string>& args);
  // Days when at least one whole day remains, else minutes and seconds.
  static std::string Countdown(int64_t remainingSeconds);

 private:
  int64_t DueTime(int64_t now);
};

}  // namespace sp
