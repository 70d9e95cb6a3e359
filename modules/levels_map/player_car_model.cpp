/*
 * Gathers the car's renderers and starting pose when it is created, then switches those renderers
 * whenever Visible changes; renderers added to the object later are not affected.
 */
#include "modules/levels_map/player_car_model.h"

namespace modules::levels_map {

const core::mvvm::PropertyTable& PlayerCarModel::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table()).Add("Visible", &PlayerCarModel::Visible);
  return table;
}

void PlayerCarModel::OnCreate() {
  std::vector<engine::Renderer*> renderers;
  Owner().GetComponentsInChildren(renderers, true);
  for (engine::Renderer* renderer : renderers) _renderers.emplace_back(renderer);
  // Must be read before anything moves the car, because Restore returns to exactly these values.
  defaultLocalPosition_ = Tf().LocalPosition();
  defaultLocalRotation_ = Tf().LocalRotation();
  visible_ = Visible.Subscribe([this](bool visible) {
    for (const auto& renderer : _renderers) {
      // The handle is looked up on each change, so an empty one is skipped.
      if (engine::Renderer* r = renderer.Get()) r->SetEnabled(visible);
    }
  });
}

void PlayerCarModel::OnDestroy() {
  visible_.Reset();
}

void PlayerCarModel::Restore() {
  Tf().SetLocalPosition(defaultLocalPosition_);
  Tf().SetLocalRotation(defaultLocalRotation_);
}

}  // namespace modules::levels_map
