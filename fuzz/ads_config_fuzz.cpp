// Fuzz target: the configuration parse and the checker on arbitrary bytes.
// Any broken property stops the run like a crash.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/ads_config_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string error =
      sp::fuzz::AdsConfigPropertyError({reinterpret_cast<const char*>(data), size});
  if (!error.empty()) {
    std::fprintf(stderr, "ads_config_fuzz: %s\n", error.c_str());
    std::abort();
  }
  return 0;
}
