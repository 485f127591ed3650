// The countdown timer: due time in the store, labels on unscaled time.
#include "flow/sub_timer.h"

#include <cstdio>

#include "services/game_data.h"

namespace sp {
namespace {

// Drives a countdown whose expiry is noticed while its text is being built. Step paces
// UpdateLabel, which asks the function registered for each word in keys for its text and fills the
// format with the results. When that function is TimerText, it compares the stored due time with
// the clock and, once due, also signals the object. Created must run first, as it stores the first
// due time and registers TimerText.
void SetText(ObjectRef object, const std::string& text) {
  if (GameObject* o = object.get(); o && o->label) o->label->text = text;
}

}  // namespace

void SubTimer::Created() {
  // A due time already in the store is kept, so starting the app again does not restart the
  // countdown.
  if (!Prefs().HasKey(prefString)) GameData::SetDateTime(prefString, WallClockNow() + Duration());
  if (!initialized) Initialize();
}

void SubTimer::Initialize() {
  lootWords[dicKeyType] = &SubTimer::TimerText;
  initialized = true;
}

void SubTimer::Step() {
  if (updateDelay <= 0 || UnscaledTime() < lastTime + updateDelay) return;
  lastTime = UnscaledTime();
  UpdateLabel();
}

bool SubTimer::Message(std::string_view name) {
  if (name != "StartNextTime") return false;
  StartNextTime();
  return true;
}

void SubTimer::UpdateLabel() {
  std::vector<std::string> args;
  for (const std::string& word : keys) {
    auto it = lootWords.find(word);
    // Arguments follow the order of keys, so {1} is the second word; a word listed twice runs its
    // function twice, side effects included.
    args.push_back(it != lootWords.end() ? (this->*(it->second))() : emptyText);
  }
  const std::string shown = FormatText(text, args);
  for (ObjectRef label : timeText) SetText(label, shown);
  SetText(timeTextGui, shown);
  SetText(timeTextUI, shown);
  for (ObjectRef label : timeTextMesh) SetText(label, shown);  // the others copy the first
}

void SubTimer::UpdateStuff() {
  gameObject().SendMessage("GainSomethingByTime");
}

void SubTimer::StartNextTime() {
  GameData::SetDateTime(prefString, WallClockNow() + Duration());
}

void SubTimer::FinishTime() {
  GameData::SetDateTime(prefString, WallClockNow() + 1);
}

std::string SubTimer::TimerText() {
  const int64_t now = WallClockNow();
  // DueTime gets the same clock reading, so an unreadable stored text gives a remaining time of
  // exactly 0 and takes the due branch.
  const int64_t remaining = DueTime(now) - now;
  if (remaining <= 0) {
    if (shouldContinuToNextTime) {
      // Re-arming comes before UpdateStuff, so the receivers already find the next due time
      // stored.
      StartNextTime();
      Log("SubTimer \"" + prefString + "\": due; re-armed for " + Prefs().GetText(prefString));
    }
    UpdateStuff();
    return emptyText;
  }
  // Checked after the due branch, so a timer with its text switched off still signals.
  if (!useTextSystem) return "";
  return Countdown(remaining);
}

int64_t SubTimer::Duration() const {
  // Widened before multiplying: 600000 hours is 2160000000 s, past a 32-bit int.
  return int64_t{hoursToGo} * 3600 + int64_t{minuteToGo} * 60 + secondsToGo;
}

// Only this timer and the first-run set-up write the key, in the one form; a
// text that does not read back (edited, damaged) counts as due now and is
// rewritten, so the timer recovers instead of staying stuck.
int64_t SubTimer::DueTime(int64_t now) {
  if (std::optional<int64_t> due = GameData::GetDateTime(prefString)) return *due;
  Log("SubTimer \"" + prefString + "\": stored due time \"" + Prefs().GetText(prefString) +
      "\" is not a date-time; treating it as due now");
  GameData::SetDateTime(prefString, now);
  return now;
}

std::string SubTimer::FormatText(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    const size_t close = c == '{' ? format.find('}', i) : std::string_view::npos;
    const std::string_view inside =
        close == std::string_view::npos ? "" : format.substr(i + 1, close - i - 1);
    // One to three digits count as an index, so it stays at or below 999 and cannot overflow; {12}
    // reads as 1 * 10 + 2, while {x} is copied as it stands.
    const bool isIndex = !inside.empty() && inside.size() < 4 &&
                         inside.find_first_not_of("0123456789") == std::string_view::npos;
    if (!isIndex) {
      out += c;
      continue;
    }
    size_t index = 0;
    for (char digit : inside) index = index * 10 + static_cast<size_t>(digit - '0');
    if (index < args.size()) out += args[index];
    i = close;
  }
  return out;
}

std::string SubTimer::Countdown(int64_t remainingSeconds) {
  // Rounded down: 172799 s is one second short of two days and reads 1 Days.
  const int64_t days = remainingSeconds / 86400;
  if (days >= 1) return std::to_string(days) + " Days";
  // The hours are not shown: 2 h 5 min 7 s reads 05:07.
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", static_cast<int>(remainingSeconds / 60 % 60),
                static_cast<int>(remainingSeconds % 60));
  return buffer;
}

void SubTimer::Fields(FieldVisitor& v) {
  v.Field("timeText", timeText);
  v.Field("timeTextUI", timeTextUI);
  v.Field("timeTextGui", timeTextGui);
  v.Field("timeTextMesh", timeTextMesh);
  v.Field("prefString", prefString);
  v.Field("dicKeyType", dicKeyType);
  v.Field("initialized", initialized);
  v.Field("emptyText", emptyText);
  v.Field("useTextSystem", useTextSystem);
  v.Field("updateDelay", updateDelay);
  v.Field("text", text);
  v.Field("keys", keys);
  // The visitor gets a copy of the words, not the functions, so a change it makes to this list
  // does not reach lootWords.
  std::vector<std::string> words;
  for (const auto& [word, function] : lootWords) words.push_back(word);
  v.Field("lootWords", words);
  v.Field("lastTime", lastTime);
  v.Field("shouldContinuToNextTime", shouldContinuToNextTime);
  v.Field("secondsToGo", secondsToGo);
  v.Field("minuteToGo", minuteToGo);
  v.Field("hoursToGo", hoursToGo);
}

}  // namespace sp
