// The layers file, the walk over the tree and the verdict on every include.
#include "tools/layer_check/layer_check.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace sp {
namespace {

// Holds a source tree to a text file that lists its layers from top to bottom. The constructor
// parses that file into layers_ and checks the list itself; Run then walks the folders, finds the
// layer that owns each source file and has CheckFile look up the layer of every quoted include.
// Both stages add to problems_, and the walk starts only when the first stage left it empty. Files
// and includes are matched by their path from the root, so an include has to be written from there
// to find its layer.
bool IsSource(const std::filesystem::path& file) {
  const std::string ext = file.extension().string();
  return ext == ".h" || ext == ".cpp" || ext == ".cc";
}

// The slash after the folder keeps "tools/map" from claiming "tools/maps/a.h". The size test comes
// first so that the index is in range. Folders are written without a slash at the end, or nothing
// matches.
bool InFolder(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         path[folder.size()] == '/';
}

// The path of a line `#include "path"`; empty for any other line.
std::string IncludedPath(const std::string& line) {
  // Blanks may stand before and after the '#', as the preprocessor allows. An include in angle
  // brackets gives an empty path, so system headers are not checked.
  size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line[at] != '#') return "";
  at = line.find_first_not_of(" \t", at + 1);
  if (at == std::string::npos || line.compare(at, 7, "include") != 0) return "";
  at = line.find_first_not_of(" \t", at + 7);
  if (at == std::string::npos || line[at] != '"') return "";
  const size_t end = line.find('"', at + 1);
  return end == std::string::npos ? "" : line.substr(at + 1, end - at - 1);
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

}  // namespace

// root_ and layersFile_ must be set before ReadLayers, which opens the file under root_ and names
// it in messages. Problems are stored for Run, not thrown.
LayerCheck::LayerCheck(std::filesystem::path root, const std::string& layersFile)
    : root_(std::move(root)), layersFile_(layersFile) {
  ReadLayers(layersFile);
}

void LayerCheck::ReadLayers(const std::string& layersFile) {
  std::ifstream in(root_ / layersFile);
  if (!in) {
    problems_.push_back(layersFile + ": cannot be read");
    return;
  }
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Blank and comment lines count too, so the number in a message is the one an editor shows.
    ++number;
    line = line.substr(0, line.find('#'));
    if (Words(line).empty()) continue;
    const size_t arrow = line.find("->");
    std::vector<std::string> head = Words(line.substr(0, arrow));
    // "ui scenes ads -> core" gives the name ui, the folders scenes and ads, and one used layer.
    // Nothing after the arrow is fine: that layer may include only itself.
    if (arrow == std::string::npos || head.size() < 2) {
      problems_.push_back(layersFile + ":" + std::to_string(number) +
                          ": needs \"NAME FOLDER... -> LAYER...\"");
      continue;
    }
    Layer layer{.name = head[0],
                .folders = {head.begin() + 1, head.end()},
                .uses = Words(line.substr(arrow + 2)),
                .line = number};
    layers_.push_back(std::move(layer));
  }
  // Waits for the last line, because a layer names layers that are written further down.
  CheckLayers();
}

// Every layer named exists, lies below the one that names it, and every
// folder belongs to one layer only.
void LayerCheck::CheckLayers() {
  std::vector<std::string> folders;
  for (const Layer& layer : layers_) {
    const std::string at = layersFile_ + ":" + std::to_string(layer.line) + ": ";
    for (const std::string& use : layer.uses) {
      // Rank grows downwards, so a layer of rank 1 may name rank 2 but not 0 or itself. This keeps
      // the allowed includes between layers free of cycles.
      const int rank = Rank(use);
      if (rank < 0)
        problems_.push_back(at + layer.name + " names no layer \"" + use + "\"");
      else if (rank <= Rank(layer.name))
        problems_.push_back(at + layer.name + " may only name layers below it, not " + use);
    }
    for (const std::string& folder : layer.folders) {
      if (std::find(folders.begin(), folders.end(), folder) != folders.end())
        problems_.push_back(at + "folder " + folder + " is in two layers");
      folders.push_back(folder);
    }
  }
}

int LayerCheck::Rank(const std::string& name) const {
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].name == name) return static_cast<int>(i);
  return -1;
}

// With "tools" in one layer and "tools/map" in another, "tools/map/a.h" belongs to the second,
// whatever their order. Null when no folder matches. The pointer leads into layers_, which must
// not grow while it is in use.
const LayerCheck::Layer* LayerCheck::LayerOf(const std::string& path) const {
  const Layer* best = nullptr;
  size_t bestLength = 0;
  for (const Layer& layer : layers_)
    for (const std::string& folder : layer.folders)
      if (InFolder(path, folder) && folder.size() > bestLength) {
        best = &layer;
        bestLength = folder.size();
      }
  return best;
}

// Comparing addresses works because both layers are elements of layers_. Permission is not passed
// on: if A uses B and B uses C, A must still name C itself.
bool LayerCheck::Allowed(const Layer& from, const Layer& to) const {
  return &from == &to || std::find(from.uses.begin(), from.uses.end(), to.name) != from.uses.end();
}

std::vector<std::string> LayerCheck::Run() {
  if (!problems_.empty()) return problems_;
  for (const Layer& layer : layers_)
    for (const std::string& folder : layer.folders) {
      // In name order, so the report reads the same on every machine.
      std::vector<std::filesystem::path> files;
      // With an error code, a missing folder ends the loop and becomes a problem line instead of
      // an exception.
      std::error_code ec;
      for (auto it = std::filesystem::recursive_directory_iterator(root_ / folder, ec);
           !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && IsSource(it->path())) files.push_back(it->path());
      if (ec) problems_.push_back(folder + ": cannot be read (" + ec.message() + ")");
      std::sort(files.begin(), files.end());
      for (const std::filesystem::path& file : files) {
        // A file in a nested layer's folder is checked as that layer's.
        const std::string path = file.lexically_relative(root_).generic_string();
        // The walk of an outer folder also enters nested ones; without this test their files would
        // be judged by the outer layer's rules as well.
        if (LayerOf(path) == &layer) CheckFile(file, path, layer);
      }
    }
  return problems_;
}

void LayerCheck::CheckFile(const std::filesystem::path& file, const std::string& path,
                           const Layer& owner) {
  std::ifstream in(file);
  ++filesRead_;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    const std::string included = IncludedPath(line);
    if (included.empty()) continue;
    ++includesRead_;
    const std::string at = path + ":" + std::to_string(number) + ": ";
    const Layer* target = LayerOf(included);
    // A quoted include that matches no folder is a problem too, such as a bare "a.h" meant for the
    // file's own folder.
    if (!target)
      problems_.push_back(at + "includes " + included + ", which is in no layer");
    else if (!Allowed(owner, *target))
      problems_.push_back(at + owner.name + " may not include " + target->name + " (" + included +
                          ")");
  }
}

}  // namespace sp
