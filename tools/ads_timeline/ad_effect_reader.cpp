// The effects of one decision arrive in the order the calls return: the
// networks' own calls first, then the controller's record of each adapter
// call, then the decision itself.
#include "tools/ads_timeline/ad_effect_reader.h"

#include <algorithm>
#include <iterator>

#include "kitchen/main_game_controller.h"
#include "services/config/j_ads.h"

namespace sp {
namespace {

// Builds the timeline's decision entries from the effects, which have to arrive in the order they
// were emitted. The SDK effects come first and gather per network in answers_; an "ad_call" turns
// its network's answers into one line of asked_, and an "ad_decision" gathers these lines and the
// card that opened into a new entry and resets the gathering state. What comes later, the card's
// close and its reward, finds that entry again through onScreen_ and lastClosed_, which are
// indices into decisions_.
const EffectValue* Field(const Effect& e, std::string_view name) {
  for (const auto& [key, value] : e.fields)
    if (key == name) return &value;
  return nullptr;
}

// A field that is absent and one of another type both read as empty, so a caller cannot tell the
// two apart.
std::string Text(const Effect& e, std::string_view name) {
  const EffectValue* v = Field(e, name);
  return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : "";
}

// Keeps "absent or not a bool" apart from false; callers that need no such difference add
// value_or(false).
std::optional<bool> Flag(const Effect& e, std::string_view name) {
  const EffectValue* v = Field(e, name);
  if (!v || !std::holds_alternative<bool>(*v)) return std::nullopt;
  return std::get<bool>(*v);
}

int64_t Number(const Effect& e, std::string_view name) {
  const EffectValue* v = Field(e, name);
  if (v && std::holds_alternative<int64_t>(*v)) return std::get<int64_t>(*v);
  // A double loses its fraction toward zero: 7.9 reads as 7.
  if (v && std::holds_alternative<double>(*v)) return static_cast<int64_t>(std::get<double>(*v));
  return 0;
}

// The adapters by the networks' short names.
std::string Network(const std::string& adapter) {
  if (adapter == "JAtlasAds") return "atlas";
  if (adapter == "JVistaAds") return "vista";
  return adapter;
}

// Adapter calls the controller makes outside any decision: start-up and the banner's upkeep.
bool OutsideDecisions(const std::string& call) {
  static const char* const kCalls[] = {
      "Initialize",      "InitializeAll",  "CreateBanner",     "HideBanner",
      "InitializeBigAd", "FetchMoreGames", "ActivateServices", "InitializeNotification"};
  return std::find(std::begin(kCalls), std::end(kCalls), call) != std::end(kCalls);
}

std::string VistaKind(const std::string& placement) {
  if (placement == "display") return "interstitial";
  if (placement == "video") return "video";
  return "rewarded";
}

// A network that had an ad, but the screen held another one.
constexpr const char* kCardInTheWay = "had one, but another ad was on the screen";

// What the game controller's reward did, by what it was waiting for.
std::string Paid(const std::string& watchType) {
  if (watchType == "CointinueSec")
    return std::to_string(MainGameController::kContinueSeconds) + " s more play";
  if (watchType == "Lives")
    return "lives back to " + std::to_string(MainGameController::kLivesAfterVideo);
  return "nothing: no offer was waiting for it";
}

}  // namespace

// The kinds are told apart by exact name, and an effect of any other kind is passed over.
void AdEffectReader::Read(const Effect& e, double at, double clock, const std::string& screen) {
  if (e.kind == "ad_decision") return readDecision(e, at, clock, screen);
  if (e.kind == "ad_call") return readCall(e);
  if (e.kind == "sdk") return readSdk(e, at);
  if (e.kind == "reward_report" || e.kind == "video_reward") return readReward(e);
}

void AdEffectReader::readDecision(const Effect& e, double at, double clock,
                                  const std::string& screen) {
  AdDecisionEntry d{.at = at,
                    .clock = clock,
                    .screen = screen,
                    .page = Text(e, "page"),
                    .rule = Text(e, "rule"),
                    .allowed = Flag(e, "allowed").value_or(false),
                    .reason = Text(e, "reason")};
  // One line a network, the one asked first in front (a fallback inside a
  // call returns before the call that made it); filled when any call filled.
  const std::string first = Network(Text(e, "network"));
  // Stable, so the networks behind the first keep the order their calls returned in: vista then
  // atlas, with atlas asked first, becomes atlas then vista.
  std::stable_partition(asked_.begin(), asked_.end(),
                        [&](const AskedNetwork& a) { return a.network == first; });
  for (const AskedNetwork& a : asked_) {
    // Two calls to one network fold into one line: "no fill" and then "filled" reads "filled",
    // while a later refusal never overwrites an earlier answer.
    auto same = std::find_if(d.asked.begin(), d.asked.end(),
                             [&](const AskedNetwork& b) { return b.network == a.network; });
    if (same == d.asked.end())
      d.asked.push_back(a);
    else if (a.fill == "filled")
      same->fill = a.fill;
  }
  if (!cardBy_.empty()) {
    d.shown = cardBy_ == "vista" ? VistaKind(vistaPlacement_) : atlasKind(atlasShown_);
    d.shownBy = cardBy_;
    // Taken before the push below, so the size is the index the new entry is about to get.
    onScreen_ = decisions_.size();
  }
  decisions_.push_back(std::move(d));
  // From here on a reward can no longer be credited to a card closed before this decision.
  // onScreen_ is left alone, since an earlier decision's card may still be waiting for its close.
  lastClosed_.reset();
  asked_.clear();
  answers_.clear();
  cardBy_.clear();
}

void AdEffectReader::readCall(const Effect& e) {
  const std::string network = Network(Text(e, "adapter"));
  // Start-up and banner calls get no line, yet their answers are dropped below all the same, so
  // they cannot colour the next call's. The erase has to follow fill(), which reads them.
  if (!OutsideDecisions(Text(e, "call")))
    asked_.push_back({.network = network, .fill = fill(network, Flag(e, "started"))});
  answers_.erase(network);
}

// The tests run from the strongest evidence to the weakest: an opened card outranks everything,
// then the adapter's own word that it started, then the reasons for not showing.
std::string AdEffectReader::fill(const std::string& network, std::optional<bool> started) const {
  auto it = answers_.find(network);
  const Answers a = it == answers_.end() ? Answers{} : it->second;
  if (a.cardOpened) return "filled";
  if (started.value_or(false)) return kCardInTheWay;
  // `starting` lasts only until the network's next recorded call or decision, while atlasStarted_
  // stays set for the rest of the session.
  if (a.starting || (network == "atlas" && !atlasStarted_)) return "not started";
  if (a.notReady) return "no fill";
  // Only atlas ads have a state to look at, so a vista call without an earlier reason ends here as
  // "not shown".
  if (!a.atlasBefore) return network == "atlas" ? "nothing requested yet" : "not shown";
  switch (*a.atlasBefore) {
    case AtlasState::Loading:
      return "still loading";
    case AtlasState::NoFill:
      return "no fill";
    case AtlasState::Shown:
      return "none loaded since the last one showed";
    case AtlasState::Loaded:
      break;
  }
  return kCardInTheWay;
}

void AdEffectReader::readSdk(const Effect& e, double at) {
  const std::string sdk = Text(e, "sdk"), call = Text(e, "call"), event = Text(e, "event");
  const std::string screen = Text(e, "screen");
  // The entry does not exist yet when its card opens, so network and time wait in cardBy_ and
  // cardAt_ until readDecision picks up the network and the close uses the time.
  if (screen == "open") {
    cardBy_ = sdk;
    cardAt_ = at;
    answers_[sdk].cardOpened = true;
  } else if ((screen == "close" || screen == "skip") && onScreen_) {
    // What a rewarded card paid is provisional here: a reward read after the close replaces it.
    AdDecisionEntry& d = decisions_[*onScreen_];
    d.shownFor = at - cardAt_;
    if (d.shown == "rewarded")
      d.paid = screen == "skip" ? "nothing: skipped" : "nothing: no reward reported";
    // Hands the index on, so that the reward still finds its entry once the card is gone.
    lastClosed_ = std::exchange(onScreen_, std::nullopt);
  }
  if (sdk == "vista") {
    // A missing answer counts as not ready.
    if (call == "is_ready" && !Flag(e, "answer").value_or(false)) answers_[sdk].notReady = true;
    if (call == "initialize") answers_[sdk].starting = true;
    if (call == "show") vistaPlacement_ = Text(e, "placement");
    return;
  }
  const int64_t ad = Number(e, "ad");
  if (call == "start") atlasStarted_ = true;
  // Replaces the whole record, so an ad number loaded again starts over as Loading.
  if (call == "load") atlasAds_[ad] = {.unit = Text(e, "unit")};
  if (call == "is_loaded") {
    // Copies the state as it stands now: a "show" that follows turns the ad to Shown, but the
    // answer still says Loaded. An ad never loaded leaves the answer unset.
    if (auto it = atlasAds_.find(ad); it != atlasAds_.end())
      answers_[sdk].atlasBefore = it->second.state;
  }
  if (call == "show" && Flag(e, "answer").value_or(false)) {
    atlasShown_ = ad;
    atlasAds_[ad].state = AtlasState::Shown;
  }
  if (event == "loaded") atlasAds_[ad].state = AtlasState::Loaded;
  if (event == "failed_to_load") atlasAds_[ad].state = AtlasState::NoFill;
}

// A reward follows the close of the card that earned it, within the same frame.
void AdEffectReader::readReward(const Effect& e) {
  // Without a card closed since the last decision there is no entry to credit, and the reward is
  // passed over.
  if (!lastClosed_) return;
  AdDecisionEntry& d = decisions_[*lastClosed_];
  if (e.kind == "reward_report" && !Flag(e, "delivered").value_or(false))
    d.paid = "nothing: no game screen to pay it";
  if (e.kind == "video_reward") d.paid = Paid(Text(e, "watchType"));
}

// A unit that matches neither video id counts as an interstitial.
std::string AdEffectReader::atlasKind(int64_t ad) const {
  auto it = atlasAds_.find(ad);
  const std::string unit = it == atlasAds_.end() ? "" : it->second.unit;
  if (unit == JAds::atlasAndroidRewardedVideoId()) return "rewarded";
  if (unit == JAds::atlasAndroidvideoId()) return "video";
  return "interstitial";
}

}  // namespace sp
