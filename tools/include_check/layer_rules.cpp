/*
 * Load turns the rules file into ordered lists, and CheckTree uses Order to translate each file
 * and include target into positions in those lists, where a larger index means higher up. Includes
 * that point upward become findings at once. Includes between two modules, in either direction,
 * also become edges of a graph, which FindCycles searches after the files have been read. Order
 * holds only a reference to the rules, so they must outlive it.
 */
#include "tools/include_check/layer_rules.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <stdexcept>

namespace tools::include_check {
namespace {

namespace fs = std::filesystem;

// Stripping the carriage return lets files with Windows line endings parse the same way. Blank
// text gives an empty string, which Load skips.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

int IndexOf(const std::vector<std::string>& names, const std::string& name) {
  const auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// One quoted include of a file, with its line.
struct Include {
  std::string target;  // as written, relative to the root
  int line = 0;
};

std::vector<Include> ReadIncludes(const fs::path& file) {
  // Only quoted includes match; angle-bracket ones are ignored. Lines are matched as plain text
  // without preprocessing, so an include inside an inactive #if block counts too.
  static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<Include> includes;
  std::ifstream in(file);
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    std::smatch match;
    if (std::regex_search(text, match, kInclude)) includes.push_back({match[1].str(), line});
  }
  return includes;
}

// Where a path (relative to the root) sits in the declared order.
struct Place {
  int layer = -1;           // -1: outside every layer
  int module = -1;          // -1: not in the modular layer, or directly in its folder
  bool undeclared = false;  // in a folder of the modular layer that no module covers
};

class Order {
 public:
  explicit Order(const LayerRules& rules) : rules_(rules) {}

  // With modules kit/base and kit in the layer modules, "modules/kit/base/coin.h" fits both
  // folders and goes to kit/base, as 8 characters beat 3. "modules/kitchen/x.h" fits neither,
  // because the character after "kit" is not a slash, and so is marked undeclared.
  Place Locate(const std::string& path) const {
    Place place;
    const auto slash = path.find('/');
    // A bare file name has no layer folder, so it stays outside every layer.
    if (slash == std::string::npos) return place;
    place.layer = IndexOf(rules_.layers, path.substr(0, slash));
    if (place.layer < 0 || rules_.layers[place.layer] != rules_.modularLayer) return place;
    const std::string inside = path.substr(slash + 1);
    if (inside.find('/') == std::string::npos) return place;  // the layer's own wiring
    // The longest declared folder that holds the file.
    std::size_t longest = 0;
    for (int i = 0; i < static_cast<int>(rules_.modules.size()); ++i) {
      const std::string& folder = rules_.modules[i];
      if (inside.size() > folder.size() && inside.compare(0, folder.size(), folder) == 0 &&
          inside[folder.size()] == '/' && folder.size() > longest) {
        longest = folder.size();
        place.module = i;
      }
    }
    place.undeclared = place.module < 0;
    return place;
  }

  const std::string& Layer(int i) const { return rules_.layers[i]; }
  const std::string& Module(int i) const { return rules_.modules[i]; }
  int ModuleCount() const { return static_cast<int>(rules_.modules.size()); }

 private:
  const LayerRules& rules_;
};

// An include from one module into another, kept to name the cycles it closes.
struct Edge {
  std::string where;  // file:line
  int to = -1;
};

// Every cycle of the module graph, one per strongly connected group: the shortest way
// round from the group's lowest module, each step named by one include that makes it.
std::vector<std::string> FindCycles(const std::map<int, std::vector<Edge>>& graph,
                                    const Order& order) {
  const int n = order.ModuleCount();
  std::vector<int> index(n, -1), low(n, 0), group(n, -1);
  std::vector<bool> onStack(n, false);
  std::vector<int> stack;
  int counter = 0;
  int groups = 0;
  const auto edgesOf = [&](int v) -> const std::vector<Edge>& {
    // Static, because the lambda returns a reference that must stay valid after it returns.
    static const std::vector<Edge> kNone;
    const auto it = graph.find(v);
    return it == graph.end() ? kNone : it->second;
  };
  // Tarjan's algorithm: index is the order of first visit, and low is the smallest index found
  // reachable among modules still on the stack. It is a std::function so that it can call itself.
  std::function<void(int)> connect = [&](int v) {
    index[v] = low[v] = counter++;
    stack.push_back(v);
    onStack[v] = true;
    for (const Edge& edge : edgesOf(v)) {
      if (index[edge.to] < 0) {
        connect(edge.to);
        low[v] = std::min(low[v], low[edge.to]);
      } else if (onStack[edge.to]) {
        // A visited module that has left the stack belongs to a finished group, so an edge to it
        // must not lower low.
        low[v] = std::min(low[v], index[edge.to]);
      }
    }
    // Equal values mean that v is the first visited module of its group, and the group is
    // everything from v to the top of the stack.
    if (low[v] != index[v]) return;
    int w = -1;
    do {
      w = stack.back();
      stack.pop_back();
      onStack[w] = false;
      group[w] = groups;
    } while (w != v);
    ++groups;
  };
  for (int v = 0; v < n; ++v) {
    if (index[v] < 0) connect(v);
  }

  std::vector<std::string> cycles;
  for (int g = 0; g < groups; ++g) {
    std::vector<int> members;
    for (int v = 0; v < n; ++v) {
      if (group[v] == g) members.push_back(v);
    }
    // CheckTree adds no edge from a module to itself, so a group of one holds no cycle.
    if (members.size() < 2) continue;
    // Breadth-first inside the group from its lowest module back to it.
    const int start = members.front();
    // For each module reached, the one before it and the edge used. The edge pointers refer into
    // graph, which is not changed during the search.
    std::map<int, std::pair<int, const Edge*>> cameFrom;
    std::vector<int> frontier{start};
    const Edge* closing = nullptr;
    int last = -1;
    // Modules are taken in order of distance from start, so the first edge back to it closes a
    // shortest cycle. One must exist, as members of a group can all reach each other.
    for (std::size_t i = 0; i < frontier.size() && closing == nullptr; ++i) {
      const int v = frontier[i];
      for (const Edge& edge : edgesOf(v)) {
        if (group[edge.to] != g) continue;
        if (edge.to == start) {
          closing = &edge;
          last = v;
          break;
        }
        if (cameFrom.contains(edge.to)) continue;
        cameFrom[edge.to] = {v, &edge};
        frontier.push_back(edge.to);
      }
    }
    // Steps are collected backwards from the closing edge, then reversed. For alpha -> beta ->
    // gamma -> alpha, last is gamma, and the list starts as gamma to alpha, beta to gamma, alpha
    // to beta.
    std::vector<std::pair<int, const Edge*>> steps{{last, closing}};
    for (int v = last; v != start; v = cameFrom[v].first) steps.push_back(cameFrom[v]);
    std::reverse(steps.begin(), steps.end());
    std::string text = "module cycle: " + order.Module(start);
    std::string detail;
    for (const auto& [from, edge] : steps) {
      text += " -> " + order.Module(edge->to);
      detail +=
          "\n  " + edge->where + ": " + order.Module(from) + " includes " + order.Module(edge->to);
    }
    cycles.push_back(text + detail);
  }
  return cycles;
}

}  // namespace

LayerRules LayerRules::Load(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  LayerRules rules;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    // Without a '#', find returns npos and substr keeps the whole line.
    const std::string entry = Trim(text.substr(0, text.find('#')));
    if (entry.empty()) continue;
    // Tested on the raw line, since entry has lost its indentation; a non-empty entry guarantees
    // that text[0] exists.
    const bool indented = text[0] == ' ' || text[0] == '\t';
    // Always throws, so the code after a failed check does not run.
    const auto fail = [&](const std::string& problem) {
      throw std::runtime_error(file.string() + ":" + std::to_string(line) + ": " + problem);
    };
    if (!indented) {
      if (IndexOf(rules.layers, entry) >= 0) fail("layer \"" + entry + "\" is listed twice");
      rules.layers.push_back(entry);
      continue;
    }
    if (rules.layers.empty()) fail("module \"" + entry + "\" comes before any layer");
    // The first indented line fixes the modular layer. If an indented line then follows a later
    // layer, back() differs from it and the next check fails.
    if (rules.modularLayer.empty()) rules.modularLayer = rules.layers.back();
    if (rules.modularLayer != rules.layers.back()) fail("only one layer may list modules");
    if (IndexOf(rules.modules, entry) >= 0) fail("module \"" + entry + "\" is listed twice");
    rules.modules.push_back(entry);
  }
  if (rules.layers.empty()) throw std::runtime_error(file.string() + ": lists no layer");
  return rules;
}

std::vector<std::string> CheckTree(const fs::path& root, const LayerRules& rules) {
  const Order order(rules);
  std::vector<std::string> findings;
  std::map<int, std::vector<Edge>> graph;
  // Module pairs already in the graph, so each pair keeps one edge, named by its first include in
  // file order.
  std::set<std::pair<int, int>> linked;

  std::vector<std::string> files;
  for (const std::string& layer : rules.layers) {
    if (!fs::is_directory(root / layer)) {
      // Skipped after reporting, because the directory iterator would throw on a missing folder.
      findings.push_back(layer + ": declared layer has no folder");
      continue;
    }
    for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
      files.push_back(fs::relative(entry.path(), root).generic_string());
    }
  }
  // Directory iteration has no defined order; sorting keeps the findings, and the includes chosen
  // to name cycles, the same on every run.
  std::sort(files.begin(), files.end());

  for (const std::string& file : files) {
    const Place from = order.Locate(file);
    if (from.undeclared) {
      findings.push_back(file + ": in no declared module of " + rules.modularLayer);
      // Without a module index its includes cannot be placed, so they are not read.
      continue;
    }
    for (const Include& include : ReadIncludes(root / file)) {
      const Place to = order.Locate(include.target);
      if (to.layer < 0) continue;  // a header beside the file or from outside the tree
      const std::string where = file + ":" + std::to_string(include.line);
      if (to.layer > from.layer) {
        findings.push_back(where + ": includes \"" + include.target + "\": layer " +
                           order.Layer(from.layer) + " may not include layer " +
                           order.Layer(to.layer) + ", which is above it");
        continue;
      }
      // Wiring files, other layers and undeclared targets have module -1 and take no part in the
      // module order.
      if (from.module < 0 || to.module < 0 || from.module == to.module) continue;
      // Downward includes are added as well, since a cycle needs at least one of them to return to
      // its lowest module.
      if (linked.insert({from.module, to.module}).second) {
        graph[from.module].push_back({where, to.module});
      }
      if (to.module > from.module) {
        findings.push_back(where + ": includes \"" + include.target + "\": module " +
                           order.Module(from.module) + " may not include module " +
                           order.Module(to.module) + ", which is above it");
      }
    }
  }
  // Runs last because the graph is complete only now, which also puts cycles after the other
  // findings.
  for (std::string& cycle : FindCycles(graph, order)) findings.push_back(std::move(cycle));
  return findings;
}

}  // namespace tools::include_check
