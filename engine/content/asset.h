#pragma once

#include <string>
#include <string_view>

#include "engine/objects/tracked.h"

namespace engine {

class Prefs;
class World;

// What an asset may use when it comes to life.
struct AssetContext {
  Prefs& prefs;
  World* world = nullptr;       // absent when content is only checked
  std::string_view logContext;  // the asset's file, for messages
};

// Base of configuration assets: JSON files with a "type" and a "guid", loaded once and
// shared by everything that references them for as long as their content library lives.
class Asset : public Tracked {
 public:
  Asset() = default;
  ~Asset() override = default;

  // Stable identity; stored preference keys are built from it.
  const std::string& Guid() const { return guid_; }
  // The file name without folder and extension.
  const std::string& Name() const { return name_; }
  void SetGuid(std::string guid) { guid_ = std::move(guid); }
  void SetName(std::string name) { name_ = std::move(name); }

  // Called once, after every field of every asset of the library has been set.
  virtual void OnLoaded(AssetContext& /*context*/) {}

 private:
  std::string guid_;
  std::string name_;
};

}  // namespace engine
