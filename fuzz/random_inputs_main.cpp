// The fuzz target's driver where libFuzzer is not available (g++): seeded
// random texts. Usage: ads_config_fuzz [RUNS [SEED]].
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "fuzz/ads_config_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
  const long runs = argc > 1 ? std::atol(argv[1]) : 1000000;
  std::mt19937_64 random(argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1);
  for (long i = 0; i < runs; ++i) {
    const std::string text = sp::fuzz::RandomConfigText(random);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  }
  std::printf("ads_config_fuzz: %ld seeded random inputs, no fault\n", runs);
  return 0;
}
