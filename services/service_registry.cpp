// The once-per-kind note of missing services.
#include "services/service_registry.h"

#include <set>

#include "engine/runtime.h"

namespace sp {
namespace {

std::set<std::string>& NotedRequests() {
  static std::set<std::string> noted;  // requests already logged as missing this run
  return noted;
}

}  // namespace

void ServiceRegistry::NoteMissing(const std::string& request, const std::string& service) {
  if (NotedRequests().insert(request).second)
    Log(request + " skipped: " + service + " not present");
}

void ServiceRegistry::ForgetMissing() {
  NotedRequests().clear();
}

}  // namespace sp
