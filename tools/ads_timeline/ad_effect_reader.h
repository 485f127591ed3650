// Reads what the ad controller, its adapters and the simulated networks
// emit as effects, and makes of it the timeline's decisions: each
// "ad_decision" with the networks its "ad_call"s asked and how they
// answered, the card the player saw and for how long, and what a rewarded
// video paid. Nothing here decides anything: it only reads.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "tools/ads_timeline/ad_timeline.h"

namespace sp {

class AdEffectReader {
 public:
  // One effect, emitted at session second `at` with the game clock at
  // `clock`, while the player was on `screen`.
  void Read(const Effect& effect, double at, double clock, const std::string& screen);
  std::vector<AdDecisionEntry>& Decisions() { return decisions_; }

 private:
  enum class AtlasState { Loading, Loaded, NoFill, Shown };
  struct AtlasAd {
    std::string unit;
    AtlasState state = AtlasState::Loading;
  };
  // What one network said since the controller's last call to it.
  struct Answers {
    std::optional<AtlasState> atlasBefore;  // the ad it looked at, as it stood
    bool notReady = false;                  // vista: the placement was not ready
    bool starting = false;                  // vista: it was not started yet
    bool cardOpened = false;
  };

  void readDecision(const Effect& e, double at, double clock, const std::string& screen);
  void readCall(const Effect& e);
  void readSdk(const Effect& e, double at);
  void readReward(const Effect& e);
  std::string fill(const std::string& network, std::optional<bool> started) const;
  std::string atlasKind(int64_t ad) const;

  bool atlasStarted_ = false;
  std::map<int64_t, AtlasAd> atlasAds_;
  std::map<std::string, Answers> answers_;  // by network
  std::vector<AskedNetwork> asked_;         // by the decision under way, as answered
  std::string cardBy_, vistaPlacement_;     // the card the decision under way opened
  int64_t atlasShown_ = 0;
  double cardAt_ = 0;
  std::optional<size_t> onScreen_, lastClosed_;  // entries whose card shows, closed last
  std::vector<AdDecisionEntry> decisions_;
};

}  // namespace sp
