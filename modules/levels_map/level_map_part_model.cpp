/*
 * Reads one venue's state from its progression node and ties the part to its floor. NodeLevel and
 * IsUnlocked ask the node on every call, so nothing here has to be refreshed after a purchase.
 * Initialize is run by the floor.
 */
#include "modules/levels_map/level_map_part_model.h"

#include <vector>

#include "engine/presentation/animator.h"
#include "modules/levels_map/i_level_part_model_assignable.h"

namespace modules::levels_map {

namespace {

// Exposes the node's own observable rather than a copy of its value; null when the part has no
// node.
core::mvvm::ObservableData<int>* PartNodeLevel(LevelMapPartModel& part) {
  progression::ProgressionNode* node = part.Node();
  return node != nullptr ? &node->Level() : nullptr;
}

}  // namespace

const core::mvvm::PropertyTable& LevelMapPartModel::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table())
          .Add("AppearingStarted", &LevelMapPartModel::AppearingStarted)
          .Add("AppearingFinished", &LevelMapPartModel::AppearingFinished)
          .AddGetter("NodeLevel", &PartNodeLevel);
  return table;
}

int LevelMapPartModel::NodeLevel() const {
  const progression::ProgressionNode* node = Node();
  return node != nullptr ? node->Level().Value() : 0;
}

bool LevelMapPartModel::IsUnlocked() const {
  const progression::ProgressionNode* node = Node();
  return node != nullptr && node->IsUnlocked() && node->Level().Value() > 0;
}

void LevelMapPartModel::Initialize(LevelsMapFloorModel& floor) {
  if (engine::GameObject* marker = MarkerPoint()) {
    engine::GameObject* root = &Owner();
    while (root->Parent() != nullptr) root = root->Parent();
    // Labels placed over the anchor must not move with a floor that slides in.
    marker->SetParent(root, true);
  }
  // An empty key is kept as no value instead of a hash, which lets the map presenter skip the
  // unlock animation for this venue.
  if (_animationTriggerKey.empty()) {
    animationTriggerKey_.reset();
  } else {
    animationTriggerKey_ = engine::Animator::StringToHash(_animationTriggerKey);
  }
  // Set before the components are assigned, so that an Assign can already read the floor.
  RootFloor.SetValue(&floor);
  std::vector<ILevelPartModelAssignable*> assignables;
  Owner().GetComponents(assignables);
  for (ILevelPartModelAssignable* assignable : assignables) assignable->Assign(*this);
}

}  // namespace modules::levels_map
