// Names of the dependency statuses, as the driver and the log spell them.
#include "platform/sdk/beacon_sdk.h"

namespace sp {

const char* BeaconSdk::StatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "available";
    case DependencyStatus::Missing:
      return "missing";
    case DependencyStatus::Disabled:
      return "disabled";
    case DependencyStatus::Outdated:
      return "outdated";
    case DependencyStatus::Updating:
      return "updating";
    case DependencyStatus::Invalid:
      return "invalid";
    case DependencyStatus::Other:
      break;
  }
  return "other";
}

}  // namespace sp
