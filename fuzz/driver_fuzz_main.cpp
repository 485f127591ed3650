// The driver's long fuzz run: seeded scripts of its grammar, with numbers
// past each command's ends and bytes mutated, on the whole game under the
// sanitizers. A script that breaks a property is written to
// driver_fuzz_failure.txt. Usage: driver_fuzz [SCRIPTS [SEED [LINES]]].
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "fuzz/driver_properties.h"

int main(int argc, char** argv) {
  const long scripts = argc > 1 ? std::atol(argv[1]) : 20000;
  const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  const int lines = argc > 3 ? std::atoi(argv[3]) : 50;
  std::mt19937_64 random(seed);
  for (long i = 0; i < scripts; ++i) {
    const std::string script = sp::fuzz::RandomDriverScript(random, lines);
    const std::string error = sp::fuzz::DriverScriptPropertyError(script);
    if (error.empty()) continue;
    std::ofstream("driver_fuzz_failure.txt", std::ios::binary) << script;
    std::fprintf(stderr,
                 "driver_fuzz: script %ld (seed %llu): %s; written to "
                 "driver_fuzz_failure.txt\n",
                 i, seed, error.c_str());
    return 1;
  }
  std::printf("driver_fuzz: %ld scripts of %d lines (seed %llu), no fault\n", scripts, lines, seed);
  return 0;
}
