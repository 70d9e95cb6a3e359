/*
 * Switches its own object on or off whenever the node's level changes; without a node it
 * subscribes to nothing.
 */
#include "modules/levels_map/ui/canvas_levels_map_button.h"

namespace modules::levels_map::ui {

core::mvvm::ObservableData<int>* CanvasLevelsMapButton::NodeLevel() const {
  progression::ProgressionNode* node = _node.Get();
  return node != nullptr ? &node->Level() : nullptr;
}

void CanvasLevelsMapButton::OnStart() {
  progression::ProgressionNode* node = _node.Get();
  if (node == nullptr) return;
  engine::Handle<progression::ProgressionNode> watched(node);
  level_ = node->Level().Subscribe([this, watched](int level) {
    const progression::ProgressionNode* n = watched.Get();
    // With _requiredLevel 1, level 0 hides the object and level 1 shows it if the node is
    // unlocked.
    Owner().SetActive(level >= _requiredLevel && n != nullptr && n->IsUnlocked());
  });
}

}  // namespace modules::levels_map::ui
