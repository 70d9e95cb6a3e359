#pragma once

#include <vector>

#include "core/mvvm/a_view_model.h"
#include "engine/math/vec.h"
#include "engine/objects/tracked.h"
#include "modules/levels_map/level_map_part_model.h"

namespace modules::levels_map {

// One floor of the map: venues side by side. A floor with nothing bought is not shown.
class LevelsMapFloorModel : public core::mvvm::AViewModel {
 public:
  // Configuration.
  std::vector<engine::Handle<LevelMapPartModel>> _parts;

  const engine::Vec3& DefaultPosition() const { return defaultPosition_; }
  // The live parts, in order.
  std::vector<LevelMapPartModel*> PartModels() const;
  bool IsAnyPartUnlocked() const { return UnlockedPartsCount() > 0; }
  bool IsAllPartsUnlocked() const;
  int UnlockedPartsCount() const;

  // Called once by the map: remembers where the floor stands, sets up its parts and shows
  // the floor exactly when something on it was bought.
  void Initialize();

 private:
  engine::Vec3 defaultPosition_{0.0f};
};

}  // namespace modules::levels_map
