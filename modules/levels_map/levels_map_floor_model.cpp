/*
 * Collects a floor's live parts and counts how many are bought. The unlock queries build on
 * PartModels and cache nothing, so they follow the nodes as they change.
 */
#include "modules/levels_map/levels_map_floor_model.h"

#include <algorithm>

namespace modules::levels_map {

std::vector<LevelMapPartModel*> LevelsMapFloorModel::PartModels() const {
  std::vector<LevelMapPartModel*> parts;
  parts.reserve(_parts.size());
  for (const auto& part : _parts) {
    // Dead handles leave no gap: A, dead, C gives A, C. The map counts its level indices from this
    // list, so C moves down one index.
    if (LevelMapPartModel* p = part.Get()) parts.push_back(p);
  }
  return parts;
}

bool LevelsMapFloorModel::IsAllPartsUnlocked() const {
  const std::vector<LevelMapPartModel*> parts = PartModels();
  // True for a floor without live parts, because all_of accepts an empty range.
  return std::all_of(parts.begin(), parts.end(),
                     [](const LevelMapPartModel* p) { return p->IsUnlocked(); });
}

int LevelsMapFloorModel::UnlockedPartsCount() const {
  const std::vector<LevelMapPartModel*> parts = PartModels();
  return static_cast<int>(std::count_if(
      parts.begin(), parts.end(), [](const LevelMapPartModel* p) { return p->IsUnlocked(); }));
}

void LevelsMapFloorModel::Initialize() {
  defaultPosition_ = Tf().Position();
  for (LevelMapPartModel* part : PartModels()) part->Initialize(*this);
  Owner().SetActive(IsAnyPartUnlocked());
}

}  // namespace modules::levels_map
