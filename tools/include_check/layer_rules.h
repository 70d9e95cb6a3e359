#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tools::include_check {

// The declared order of a source tree: its layers, lowest first, and inside one of them
// its modules, lowest first. A file may include its own layer and those below it; a
// module may include itself and the modules below it.
struct LayerRules {
  std::vector<std::string> layers;   // top-level folders, lowest first
  std::string modularLayer;          // the layer that is split into modules
  std::vector<std::string> modules;  // folders below modularLayer, lowest first

  // Reads `file`: one layer name a line, lowest first; the lines indented under a layer
  // are its modules (paths relative to it). '#' starts a comment. Throws
  // std::runtime_error naming file:line on a malformed line.
  static LayerRules Load(const std::filesystem::path& file);
};

// Everything wrong with the includes of the tree at `root`, one finding a line: includes
// that point up a layer or a module ("file:line: ..."), files in no declared module, and
// each cycle of modules with the includes that make it. Empty when the tree keeps order.
std::vector<std::string> CheckTree(const std::filesystem::path& root, const LayerRules& rules);

}  // namespace tools::include_check
