// The finders and the once-per-kind note of missing services.
#include "services/service_registry.h"

#include <set>

#include "engine/runtime.h"

namespace sp {
namespace {

std::set<std::string>& NotedRequests() {
  static std::set<std::string> noted;  // requests already logged as missing this run
  return noted;
}

template <class Finder>
auto Find(Finder finder) {
  return finder ? finder() : nullptr;
}

}  // namespace

AdControllerCalls* ServiceRegistry::AdController() {
  return Find(adController);
}
AdsHandlerCalls* ServiceRegistry::AdsHandler() {
  return Find(adsHandler);
}
NotificationCalls* ServiceRegistry::Notification() {
  return Find(notification);
}
GameServicesCalls* ServiceRegistry::GameServices() {
  return Find(gameServices);
}
SharingCalls* ServiceRegistry::Sharing() {
  return Find(sharing);
}
FreeCreditCalls* ServiceRegistry::FreeCredit() {
  return Find(freeCredit);
}

void ServiceRegistry::NoteMissing(const std::string& request, const std::string& service) {
  if (NotedRequests().insert(request).second)
    Log(request + " skipped: " + service + " not present");
}

void ServiceRegistry::ForgetMissing() {
  NotedRequests().clear();
}

}  // namespace sp
