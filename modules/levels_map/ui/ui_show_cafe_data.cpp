/*
 * Spawns one display per venue part when the map becomes visible outside an animation, then moves
 * the displays to their venues' screen points after each frame's updates. Displays are held by
 * handle in one list, which spawning fills, late update walks and Clear empties. The object also
 * registers itself in a shared container for the time between creation and destruction.
 */
#include "modules/levels_map/ui/ui_show_cafe_data.h"

#include "engine/world/world.h"
#include "modules/levels_map/levels_map_model.h"
#include "modules/levels_map/ui/screen_point.h"

namespace modules::levels_map::ui {

void UiShowCafeData::OnCreate() {
  Container().Attach(engine::Handle<UiShowCafeData>(this));
  LevelsMapModel* map = LevelsMapModel::Container().Resolve(true).Get();
  if (map == nullptr) return;
  // The callback keeps a handle instead of the raw pointer, because the map model may be destroyed
  // before this object.
  engine::Handle<LevelsMapModel> watched(map);
  visible_ = map->Visible.Subscribe([this, watched](bool visible) {
    const LevelsMapModel* m = watched.Get();
    // Becoming visible during a map animation spawns nothing here.
    if (visible && m != nullptr && !m->AnimationState.Value()) SpawnCafeDataDisplays();
  });
}

void UiShowCafeData::OnDestroy() {
  visible_.Reset();
  Container().Detach(engine::Handle<UiShowCafeData>(this));
}

void UiShowCafeData::SpawnCafeDataDisplays() {
  const LevelsMapModel* map = LevelsMapModel::Container().Resolve(true).Get();
  const engine::Template* prefab = _uiCafeDataModelPrefab.Get();
  engine::RectTransform* root = _root.Get();
  if (map == nullptr || prefab == nullptr || root == nullptr) return;
  for (const LevelsMapFloorModel* floor : map->FloorModels()) {
    // One unlocked part is enough for the whole floor: its locked parts get displays too.
    if (!floor->IsAnyPartUnlocked()) continue;
    for (LevelMapPartModel* part : floor->PartModels()) {
      engine::GameObject& object = GetWorld().Instantiate(*prefab, &root->Owner());
      auto* display = object.GetComponent<UiCafeDataModel>();
      if (display == nullptr) continue;
      // Target must be set before Place, which reads the world position from it.
      display->Target = engine::Handle<engine::GameObject>(part->CafeDataPoint());
      display->CurrentData.SetValue(part->CafeData());
      // Placed at once, so the display does not wait for the next late update to reach its venue.
      Place(*display);
      _uiCafeDataModels.emplace_back(display);
    }
  }
}

void UiShowCafeData::Place(UiCafeDataModel& display) const {
  const engine::Camera* camera = _camera.Get();
  const engine::GameObject* target = display.Target.Get();
  auto* rect = display.Owner().GetComponent<engine::RectTransform>();
  // If anything is lacking, the display keeps its last position.
  if (camera == nullptr || target == nullptr || rect == nullptr) return;
  PlaceAtScreenPoint(*rect, ScreenPointOf(*camera, target->Tf().Position()));
}

// Runs late so that camera movement made during the normal update is already included.
void UiShowCafeData::OnLateUpdate() {
  for (const auto& handle : _uiCafeDataModels) {
    if (UiCafeDataModel* display = handle.Get()) Place(*display);
  }
}

void UiShowCafeData::Clear() {
  for (const auto& handle : _uiCafeDataModels) {
    // Displays destroyed elsewhere resolve to null and are skipped.
    if (UiCafeDataModel* display = handle.Get()) GetWorld().Destroy(display->Owner());
  }
  _uiCafeDataModels.clear();
}

}  // namespace modules::levels_map::ui
