// sandpiper-layers: checks every #include of the tree against its layers file.
#include <cstdio>

#include "tools/layer_check/layer_check.h"

// Runs the check once on ROOT, or the current folder, and prints each problem before a closing
// count. Exits with 0 when there are none, 1 when there are some, and 2 for wrong usage, including
// a first argument that starts with a dash.
int main(int argc, char** argv) {
  if (argc > 3 || (argc > 1 && argv[1][0] == '-')) {
    std::fputs("usage: sandpiper-layers [ROOT [LAYERS_FILE]]\n", stderr);
    return 2;
  }
  sp::LayerCheck check(argc > 1 ? argv[1] : ".", argc > 2 ? argv[2] : "layers.txt");
  const auto problems = check.Run();
  for (const std::string& problem : problems) std::printf("%s\n", problem.c_str());
  if (!problems.empty()) {
    std::printf("layers: %zu include(s) or lines the layers file forbids\n", problems.size());
    return 1;
  }
  std::printf("layers: %zu files, %zu includes, each one the layers file allows\n",
              check.filesRead(), check.includesRead());
  return 0;
}
