/*
 * Waits for one venue to be bought and reacts once. Assign, called from the part's Initialize,
 * subscribes only if the venue has a node and is still locked; OnBought then stores its level and
 * opens the map.
 */
#include "modules/levels_map/level_map_part_presenter.h"

#include "modules/level_management/manager/service_scene_manager.h"
#include "modules/levels_map/levels_map_model.h"

namespace modules::levels_map {

void LevelMapPartPresenter::Assign(LevelMapPartModel& part) {
  _levelMapPart = engine::Handle<LevelMapPartModel>(&part);
  if (part.IsUnlocked() || part.Node() == nullptr) return;
  upgraded_ = part.Node()->Upgraded().Subscribe([this] { OnBought(); });
}

void LevelMapPartPresenter::OnBought() {
  LevelMapPartModel* part = _levelMapPart.Get();
  // Upgraded is told of every change made through the node, even one that bought nothing.
  if (part == nullptr || !part->IsUnlocked()) return;
  // Dropped at the first purchase, so later upgrades of the same node do not present the venue
  // again.
  upgraded_.Reset();
  using level_management::manager::ServiceSceneManager;
  ServiceSceneManager* manager = ServiceSceneManager::Container().Resolve(true).Get();
  if (manager != nullptr && part->CafeData() != nullptr) {
    manager->Current.SetValue(part->CafeData()->LevelIndex());
  }
  if (LevelsMapModel* map = LevelsMapModel::Container().Resolve(true).Get()) map->Show(*part);
}

}  // namespace modules::levels_map
