// LayerCheck: reads a layers file and every #include "..." of the tree it
// describes, and reports each include the file forbids.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace sp {

class LayerCheck {
 public:
  // Reads `root`/`layersFile`; what is wrong with the file itself is reported
  // by Run, before any include.
  explicit LayerCheck(std::filesystem::path root, const std::string& layersFile = "layers.txt");

  // Walks every folder of every layer, once; one line per problem,
  // "path:line: why". Empty when every include is one the file allows.
  std::vector<std::string> Run();

  size_t filesRead() const { return filesRead_; }
  size_t includesRead() const { return includesRead_; }

 private:
  struct Layer {
    std::string name;
    std::vector<std::string> folders;
    std::vector<std::string> uses;  // names, as written
    int line = 0;
  };

  void ReadLayers(const std::string& layersFile);
  void CheckLayers();
  void CheckFile(const std::filesystem::path& file, const std::string& path, const Layer& owner);
  const Layer* LayerOf(const std::string& path) const;  // longest folder match
  int Rank(const std::string& name) const;              // line order; -1 unknown
  bool Allowed(const Layer& from, const Layer& to) const;

  std::filesystem::path root_;
  std::string layersFile_;
  std::vector<Layer> layers_;  // top first
  std::vector<std::string> problems_;
  size_t filesRead_ = 0;
  size_t includesRead_ = 0;
};

}  // namespace sp
