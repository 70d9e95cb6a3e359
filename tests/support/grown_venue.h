#pragma once

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/paths.h"
#include "engine/prefs/prefs.h"

namespace test_support {

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A shipped asset's JSON (comments allowed).
inline nlohmann::json ShippedAsset(const std::filesystem::path& asset) {
  return nlohmann::json::parse(ReadFile(bistro::app::DefaultContentDir() / asset), nullptr, true,
                               /*ignore_comments=*/true);
}

inline std::string ShippedGuid(const std::string& asset) {
  return ShippedAsset(asset).at("guid").get<std::string>();
}

// The save key of a shipped progression node's level.
inline std::string NodeKey(const std::string& asset) {
  return "node_" + ShippedGuid(asset);
}

// Stores every step of a venue's nodes (content/assets/<folder>/nodes) as bought, but the
// nodes whose file names `except` lists: the venue grown as far as its pads take it. Its
// tutorial is left where it stands.
inline void StoreGrownVenue(engine::Prefs& prefs, const std::string& folder,
                            const std::set<std::string>& except = {}) {
  const std::string nodes = "assets/" + folder + "/nodes";
  for (const auto& file :
       std::filesystem::directory_iterator(bistro::app::DefaultContentDir() / nodes)) {
    const std::string name = file.path().filename().string();
    if (except.contains(name)) continue;
    const nlohmann::json node = ShippedAsset(nodes + "/" + name);
    if (node.contains("upgrades")) {
      prefs.SetInt(NodeKey(nodes + "/" + name), static_cast<int>(node.at("upgrades").size()));
    }
  }
}

}  // namespace test_support
