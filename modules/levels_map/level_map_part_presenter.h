#pragma once

#include "core/mvvm/kel_behaviour.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "modules/levels_map/i_level_part_model_assignable.h"
#include "modules/levels_map/level_map_part_model.h"

namespace modules::levels_map {

// Waits for its venue to be bought; then makes it the current level (stored at once, the
// scene is loaded by the popup) and opens the map on it.
class LevelMapPartPresenter : public core::mvvm::KelBehaviour, public ILevelPartModelAssignable {
 public:
  void Assign(LevelMapPartModel& part) override;

 protected:
  void OnDestroy() override { upgraded_.Reset(); }

 private:
  void OnBought();

  engine::Handle<LevelMapPartModel> _levelMapPart;
  engine::Subscription upgraded_;
};

}  // namespace modules::levels_map
