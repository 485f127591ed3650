// AdsDataHelperComponent: the remote ad configuration on the persistent
// services object. It holds the parsed records (AdsDataHelper), shows them in
// the driver's dump under the class name "AdsDataHelper", and logs what a
// parse had to take from defaults. The promo components read its
// promoted-game records through PromotedGamesCalls.
#pragma once

#include <string>

#include "ads/ads_data_helper.h"
#include "engine/engine.h"
#include "services/promoted_games_calls.h"

namespace sp {

class AdsDataHelperComponent : public ComponentOf<AdsDataHelperComponent>,
                               public PromotedGamesCalls {
 public:
  static constexpr const char* kClassName = "AdsDataHelper";

  static inline ComponentRef<AdsDataHelperComponent> instance;  // set in Created

  // The live configuration records, or null when no holder exists.
  static AdsDataHelper* Data();

  AdsDataHelper data;

  // Parses `strFull` against this app's version. An equal version entry logs
  // "Has Same Version" and switches the ad controller off for the run.
  void Initialize(std::string strFull);

  const MoreGameDetail& ExitGame() override { return data.exitGame; }
  const MoreGameDetail& FeatureGame() override { return data.featureGame; }
  const MoreGameDetail& BigAdGame() override { return data.bigAdGame; }
  const std::vector<MoreGameDetail>& MoreGameList() override { return data.moreGameList; }

  void Created() override;
  void Destroyed() override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace sp
