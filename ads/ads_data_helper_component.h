// AdsDataHelperComponent: the remote ad configuration on the persistent
// services object. It holds the parsed records (AdsDataHelper), shows them in
// the driver's dump under the class name "AdsDataHelper", and logs what a
// parse had to take from defaults.
#pragma once

#include <string>

#include "ads/ads_data_helper.h"
#include "engine/engine.h"

namespace sp {

class AdsDataHelperComponent : public ComponentOf<AdsDataHelperComponent> {
 public:
  static constexpr const char* kClassName = "AdsDataHelper";

  static inline ComponentRef<AdsDataHelperComponent> instance;  // set in Created

  // The live configuration records, or null when no holder exists.
  static AdsDataHelper* Data();

  AdsDataHelper data;

  // Parses `strFull` against this app's version. An equal version entry logs
  // "Has Same Version" and switches the ad controller off for the run.
  void Initialize(std::string strFull);

  void Created() override;
  void Destroyed() override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace sp
