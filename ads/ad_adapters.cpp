// The record of the ad controller's calls to its adapters.
#include "ads/ad_adapters.h"

#include <string>

#include "engine/runtime.h"
#include "services/service_registry.h"

namespace sp {

void AdAdapters::Record(const char* adapter, const char* call, bool present,
                        std::optional<bool> started) {
  Effect effect{
      "ad_call",
      {{"adapter", std::string(adapter)}, {"call", std::string(call)}, {"present", present}}};
  if (started) effect.fields.emplace_back("started", *started);
  EmitEffect(std::move(effect));
  if (!present) ServiceRegistry::NoteMissing(std::string("JAdController.") + call, adapter);
}

}  // namespace sp
