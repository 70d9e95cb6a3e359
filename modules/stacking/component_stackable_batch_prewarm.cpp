/*
 * Waits for the scene manager's Prewarm signal while enabled, then spawns items into the pile up
 * to a random target.
 */
#include "modules/stacking/component_stackable_batch_prewarm.h"

#include <cmath>

#include "engine/world/world_random.h"
#include "modules/level_management/manager/service_scene_manager.h"
#include "modules/stacking/stackables/model_stackable_batch.h"

namespace modules::stacking {

void ComponentStackableBatchPrewarm::OnEnable() {
  using level_management::manager::ServiceSceneManager;
  ServiceSceneManager* manager = ServiceSceneManager::Container().Resolve(true).Get();
  // Without a manager at this moment, no signal is heard until the next enable.
  if (manager == nullptr) return;
  prewarm_ = manager->Prewarm.Subscribe([this] { OnPrewarm(); });
}

void ComponentStackableBatchPrewarm::OnDisable() {
  prewarm_.Reset();
}

void ComponentStackableBatchPrewarm::OnPrewarm() {
  ModelStackableBatch* pile = batch.Get();
  if (pile == nullptr) return;
  const int capacity = pile->Capacity.Value();
  // Rounded down: a capacity of 9 at 0.5 gives 4, so the target is 4 to 8.
  const int low = static_cast<int>(std::floor(percent * static_cast<float>(capacity)));
  const int target = engine::GlobalRandom().Range(low, capacity);
  // Items already there count: a pile of 6 with a target of 5 gets none.
  while (pile->Amount.Value() < target) {
    // A pile that cannot make items stops here instead of trying for ever.
    if (pile->Spawn(pile->AnchorTf()) == nullptr) break;
  }
}

}  // namespace modules::stacking
