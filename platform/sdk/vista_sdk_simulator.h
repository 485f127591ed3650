// The video ad network's stand-in: every placement is ready once the network
// is started unless the driver says otherwise; a shown placement goes up as a
// card ("display" a still one, the others videos) and reports its result when
// the card goes. Every call is an effect {"kind":"sdk","sdk":"vista",...}. Driver:
//   sdk vista ready PLACEMENT on|off
//   sdk vista result finished|skipped|failed   how the next shows end
//   sdk vista supported on|off                 whether the platform is supported
#pragma once

#include <set>
#include <string>

#include "platform/sdk/vista_sdk.h"

namespace sp {

class VistaSdkSimulator : public VistaSdk {
 public:
  // The run's network: a fresh simulator becomes VistaSdk::current and owns
  // the driver command. Once per fresh runtime.
  static void Install();
  static VistaSdkSimulator* Installed();

  bool IsSupported() override;
  void Initialize(const std::string& gameId) override;
  bool IsReady(const std::string& placement) override;
  void Show(const std::string& placement, ResultListener listener) override;

  std::string Command(const std::string& args);

 private:
  static void Report(const std::string& placement, ShowResult result,
                     const ResultListener& listener);

  bool supported_ = true;
  bool initialized_ = false;
  ShowResult result_ = ShowResult::Finished;
  std::set<std::string> notReady_;  // placements switched off by the driver
};

}  // namespace sp
