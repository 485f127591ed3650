// The main ad network's stand-in: ad objects, delayed loads, cards, steering.
#include "platform/sdk/atlas_sdk_simulator.h"

#include <utility>

#include "engine/parse_number.h"
#include "engine/runtime.h"
#include "platform/sdk/ad_screen.h"
#include "platform/sdk/simulator_slot.h"

namespace sp {
namespace {

using Slot = SimulatorSlot<AtlasSdkSimulator, AtlasSdk>;

// Puts the "sdk" and "call" fields first and the caller's extra fields after them in the given
// order, so the effects of this network's calls start alike.
void Call(std::string call, std::vector<std::pair<std::string, EffectValue>> more = {}) {
  Effect effect{"sdk", {{"sdk", std::string("atlas")}, {"call", std::move(call)}}};
  for (auto& field : more) effect.fields.push_back(std::move(field));
  EmitEffect(std::move(effect));
}

}  // namespace

void AtlasSdkSimulator::Install() {
  Slot::Install("sdk atlas", "no main network simulator");
}

AtlasSdkSimulator* AtlasSdkSimulator::Installed() {
  return Slot::Installed();
}

// Gives back an empty string on success and an error text otherwise. The words after "sdk atlas"
// must match exactly; an unknown steering word changes nothing.
std::string AtlasSdkSimulator::Command(const std::string& args) {
  if (args == "fill on" || args == "fill off") {
    fill_ = args == "fill on";
    return "";
  }
  // The prefix "delay " is six characters long, so "delay 2.5" leaves "2.5" to parse. Zero is
  // accepted, a negative number is not.
  if (args.rfind("delay ", 0) == 0) {
    const std::string text = args.substr(6);
    double seconds = -1;
    if (!ParseNumber(text, seconds) || seconds < 0)
      return "sdk atlas delay needs seconds >= 0, got \"" + text + "\"";
    // Counts for later loads only: Load works out the due time when it is called, so entries
    // already in pending_ keep theirs.
    delay_ = seconds;
    return "";
  }
  return "sdk atlas needs fill on|off or delay S, got \"" + args + "\"";
}

// --- calls ---------------------------------------------------------------------

void AtlasSdkSimulator::Start(const std::string& appId) {
  // FinishLoad reads this flag when a load comes due, not when it is asked for. A load asked for
  // at 10 with a delay of 1 can still fill if Start comes at 10.5.
  started_ = true;
  Call("start", {{"appId", appId}});
}

AtlasSdk::AdId AtlasSdkSimulator::CreateInterstitial(const std::string& unitId, Listener listener) {
  return Create(Kind::Interstitial, unitId, std::move(listener));
}

AtlasSdk::AdId AtlasSdkSimulator::CreateBanner(const std::string& unitId, Listener listener) {
  return Create(Kind::Banner, unitId, std::move(listener));
}

// There is one rewarded ad per simulator, made on first use. Ids count up from 1, so 0 in
// rewarded_ means it was not made yet. It starts without listeners, and AddListener is the way to
// give it some.
AtlasSdk::AdId AtlasSdkSimulator::RewardedVideo() {
  if (rewarded_ == 0) {
    rewarded_ = next_++;
    ads_[rewarded_] = Ad{.kind = Kind::Rewarded};
  }
  return rewarded_;
}

// Ids are never handed out twice, so a pending load or an open card that still holds a destroyed
// ad's id cannot reach a newer ad.
AtlasSdk::AdId AtlasSdkSimulator::Create(Kind kind, const std::string& unitId, Listener listener) {
  const AdId id = next_++;
  ads_[id] = Ad{.kind = kind, .unit = unitId, .listeners = {std::move(listener)}};
  Call(kind == Kind::Banner ? "create_banner" : "create_interstitial",
       {{"ad", id}, {"unit", unitId}});
  return id;
}

void AtlasSdkSimulator::AddListener(AdId id, Listener listener) {
  if (Ad* ad = Find("add_listener", id)) ad->listeners.push_back(std::move(listener));
}

// Only marks the ad and queues a due time; the outcome is decided later, in FinishLoad by way of
// Pump.
void AtlasSdkSimulator::Load(AdId id) {
  Ad* ad = Find("load", id);
  if (!ad) return;
  Call("load", {{"ad", id}, {"unit", ad->unit}});
  ad->state = State::Loading;
  // A second Load adds an entry and leaves the first in place. Loads at 10 and 10.4 with a delay
  // of 1 are due at 11 and 11.4; the first settles the ad, and the second finds it no longer
  // Loading and does nothing, unless another load was asked for in between.
  pending_.push_back({UnscaledTime() + delay_, id});
  SchedulePump();
}

void AtlasSdkSimulator::LoadRewardedVideo(const std::string& unitId) {
  // RewardedVideo() must run first, as it sets rewarded_ for the next line. The unit is stored
  // before Load because Load reports it.
  ads_[RewardedVideo()].unit = unitId;
  Load(rewarded_);
}

// Looks the ad up itself instead of through Find, so asking about a missing ad answers false
// without a log line.
bool AtlasSdkSimulator::IsLoaded(AdId id) {
  auto it = ads_.find(id);
  const bool loaded = it != ads_.end() && it->second.state == State::Loaded;
  Call("is_loaded", {{"ad", id}, {"answer", loaded}});
  return loaded;
}

// A banner is only switched on and raises no events here. Other ads need a card on the AdScreen,
// and the answer is false when the ad is not Loaded or the card does not open.
bool AtlasSdkSimulator::Show(AdId id) {
  Ad* ad = Find("show", id);
  if (!ad) return false;
  if (ad->kind == Kind::Banner) {
    const bool shown = ad->state == State::Loaded;
    if (shown) AdScreen::SetBanner(true);
    Call("show", {{"ad", id}, {"answer", shown}});
    return shown;
  }
  const AdScreen::Kind card =
      ad->kind == Kind::Rewarded ? AdScreen::Kind::Video : AdScreen::Kind::Interstitial;
  // The state is tested first, so no card opens for an ad that is not loaded. The callback keeps
  // the id and not the Ad pointer, because the ad may be destroyed while its card is up.
  const bool shown =
      ad->state == State::Loaded && AdScreen::Open("atlas", card, [id](bool watched) {
        if (AtlasSdkSimulator* simulator = Installed()) simulator->Closed(id, watched);
      });
  Call("show", {{"ad", id}, {"answer", shown}});
  if (!shown) return false;
  // Set before the events go out, so a listener that calls Show again from "opening" finds Showing
  // and gets false.
  ad->state = State::Showing;
  Raise(id, "opening", &Listener::opening);
  if (ad->kind == Kind::Rewarded) Raise(id, "started", &Listener::started);
  return true;
}

// The banner keeps its state, so one that was Loaded can be put back by Show without a new load.
bool AtlasSdkSimulator::Hide(AdId id) {
  Ad* ad = Find("hide", id);
  const bool hidden = ad && ad->kind == Kind::Banner;
  if (hidden) AdScreen::SetBanner(false);
  Call("hide", {{"ad", id}, {"answer", hidden}});
  return hidden;
}

// The rewarded ad is refused, which keeps the id in rewarded_ valid for the whole run. A load
// still pending for a destroyed ad stays queued, and FinishLoad drops it with a log line.
bool AtlasSdkSimulator::Destroy(AdId id) {
  Ad* ad = Find("destroy", id);
  if (!ad || ad->kind == Kind::Rewarded) {
    Call("destroy", {{"ad", id}, {"answer", false}});
    return false;
  }
  if (ad->kind == Kind::Banner && ad->state == State::Loaded) AdScreen::SetBanner(false);
  ads_.erase(id);
  Call("destroy", {{"ad", id}, {"answer", true}});
  return true;
}

// The pointer leads into a std::map, so it stays good while other ads come and go, but not once
// this ad is erased.
AtlasSdkSimulator::Ad* AtlasSdkSimulator::Find(const char* call, AdId id) {
  auto it = ads_.find(id);
  if (it != ads_.end()) return &it->second;
  Log("atlas: " + std::string(call) + " on ad " + std::to_string(id) +
      ", which does not exist (destroyed or never made)");
  return nullptr;
}

// --- events --------------------------------------------------------------------

void AtlasSdkSimulator::SchedulePump() {
  // At most one pump waits in the main loop, however many loads are queued.
  if (pumpPosted_) return;
  pumpPosted_ = true;
  PostToMainLoop([] {
    if (AtlasSdkSimulator* simulator = Installed()) simulator->Pump();
  });
}

void AtlasSdkSimulator::Pump() {
  // Cleared first, so that a Load made by a listener, or the check at the end, can post the next
  // pump.
  pumpPosted_ = false;
  const double now = UnscaledTime();
  std::vector<AdId> due;
  // Due ids are collected before any load finishes: listeners may call Load, which appends to
  // pending_ and must not happen during the erase. A load due exactly now counts as due.
  std::erase_if(pending_, [&](const PendingLoad& p) {
    if (p.due > now) return false;
    due.push_back(p.ad);
    return true;
  });
  for (AdId id : due) FinishLoad(id);
  if (!pending_.empty()) SchedulePump();
}

void AtlasSdkSimulator::FinishLoad(AdId id) {
  auto it = ads_.find(id);
  if (it == ads_.end()) {
    Log("atlas: a load finished for ad " + std::to_string(id) + ", destroyed since; no event");
    return;
  }
  if (it->second.state != State::Loading) return;  // shown or reloaded meanwhile
  const bool filled = fill_ && started_;
  // Without a fill the ad goes back to Idle and can be loaded again. A filled banner goes up at
  // once, with no call to Show.
  it->second.state = filled ? State::Loaded : State::Idle;
  if (filled) {
    if (it->second.kind == Kind::Banner) AdScreen::SetBanner(true);
    Raise(id, "loaded", &Listener::loaded);
    return;
  }
  const std::string message = started_ ? "No fill" : "The network was not started";
  EmitEffect({"sdk",
              {{"sdk", std::string("atlas")},
               {"event", std::string("failed_to_load")},
               {"ad", id},
               {"message", message}}});
  // Listeners may make or destroy ads: walk a copy.
  const std::vector<Listener> listeners = it->second.listeners;
  for (const Listener& l : listeners)
    if (l.failedToLoad) l.failedToLoad(message);
}

void AtlasSdkSimulator::Closed(AdId id, bool watched) {
  auto it = ads_.find(id);
  if (it == ads_.end()) return;
  // Set before the events, so a listener that loads the ad again from "closed" does not have its
  // Loading state overwritten.
  it->second.state = State::Idle;
  // The reward comes before "closed", and only for a rewarded ad watched to the end as the card
  // reports it.
  if (watched && it->second.kind == Kind::Rewarded) Raise(id, "rewarded", &Listener::rewarded);
  Raise(id, "closed", &Listener::closed);
}

// Takes a pointer to one of the Listener's callbacks that have no argument; failedToLoad carries a
// message, so FinishLoad calls it by itself. The effect goes out before the callbacks, and empty
// callbacks are skipped. The list is copied because a callback may add a listener or destroy the
// ad.
template <class Event>
void AtlasSdkSimulator::Raise(AdId id, const char* event, Event member) {
  auto it = ads_.find(id);
  if (it == ads_.end()) return;
  EmitEffect({"sdk", {{"sdk", std::string("atlas")}, {"event", std::string(event)}, {"ad", id}}});
  const std::vector<Listener> listeners = it->second.listeners;
  for (const Listener& l : listeners)
    if (l.*member) (l.*member)();
}

}  // namespace sp
