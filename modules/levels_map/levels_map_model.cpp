/*
 * Holds the map's state and the flat list of parts that level indices refer to. OnCreate sets up
 * the floors, fills that list and finds the last unlocked venue; OnStart looks up the current one
 * from the scene manager's stored level. The two Show overloads and Hide mostly set observable
 * values, and the presenter reacts to them by switching cameras and playing the unlock.
 */
#include "modules/levels_map/levels_map_model.h"

#include <fmt/format.h>

#include "engine/log/log.h"
#include "modules/level_management/manager/service_scene_manager.h"
#include "modules/levels_map/ui/ui_levels_map_operations.h"

namespace modules::levels_map {

using level_management::manager::ServiceSceneManager;

const core::mvvm::PropertyTable& LevelsMapModel::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table())
          .Add("Visible", &LevelsMapModel::Visible)
          .Add("AnimationState", &LevelsMapModel::AnimationState)
          .Add("CloseButtonActive", &LevelsMapModel::CloseButtonActive)
          .Add("LevelPartUnlocked", &LevelsMapModel::LevelPartUnlocked)
          .Add("Close", &LevelsMapModel::Close);
  return table;
}

void LevelsMapModel::OnCreate() {
  Container().Attach(engine::Handle<LevelsMapModel>(this));
  VenueCurrency().Attach(AsVenueCurrency());
  close_ = Close.Subscribe([this] { Hide(); });
  HideMarker();
  // Each floor is initialized before its parts are listed, which sets the RootFloor read by the
  // search below. Indices run on across floors: if the first has 3 live parts, the second starts
  // at index 3.
  for (LevelsMapFloorModel* floor : FloorModels()) {
    floor->Initialize();
    for (LevelMapPartModel* part : floor->PartModels()) _levelParts.emplace_back(part);
  }
  // Searching from the end picks the bought venue with the highest index, whatever the order of
  // purchase. With nothing bought, both values stay null.
  for (auto it = _levelParts.rbegin(); it != _levelParts.rend(); ++it) {
    LevelMapPartModel* part = it->Get();
    if (part == nullptr || !part->IsUnlocked()) continue;
    LastUnlockedPart.SetValue(part);
    LastUnlockedFloor.SetValue(part->RootFloor.Value());
    break;
  }
  HideLevelCars();
  if (engine::Animator* animator = Animator()) {
    animatorEvents_ = animator->AddEventListener([this](const engine::AnimatorEvent& event) {
      // The presenter leaves a floor hidden when its first venue has just been bought; this event
      // is what turns it on during the animation.
      if (event.name != kShowFloorEvent) return;
      if (LevelsMapFloorModel* floor = LastUnlockedFloor.Value()) floor->Owner().SetActive(true);
    });
  }
}

void LevelsMapModel::OnStart() {
  const int current = CurrentIndex();
  LevelMapPartModel* part = GetLevel(current);
  if (part == nullptr && !_levelParts.empty()) {
    engine::Log::Warning(fmt::format("Stored \"{}\" level {} is not on the levels map of {} venues",
                                     ServiceSceneManager::kCurrentKey, current, _levelParts.size()),
                         Owner().Name());
  }
  // May be null when the stored index has no part; the car, camera and currency methods below
  // check for that.
  CurrentLevelPart.SetValue(part);
}

void LevelsMapModel::OnDestroy() {
  close_.Reset();
  animatorEvents_.Reset();
  VenueCurrency().Detach(AsVenueCurrency());
  Container().Detach(engine::Handle<LevelsMapModel>(this));
}

int LevelsMapModel::CurrentIndex() {
  const ServiceSceneManager* manager = ServiceSceneManager::Container().Resolve(true).Get();
  return manager != nullptr ? manager->Current.Value() : 0;
}

std::vector<LevelsMapFloorModel*> LevelsMapModel::FloorModels() const {
  std::vector<LevelsMapFloorModel*> floors;
  floors.reserve(_floors.size());
  for (const auto& floor : _floors) {
    if (LevelsMapFloorModel* f = floor.Get()) floors.push_back(f);
  }
  return floors;
}

LevelMapPartModel* LevelsMapModel::GetLevel(int index) const {
  if (index < 0 || index >= static_cast<int>(_levelParts.size())) return nullptr;
  return _levelParts[static_cast<std::size_t>(index)].Get();
}

std::optional<int> LevelsMapModel::GetLevelIndex(const LevelMapPartModel& part) const {
  for (std::size_t i = 0; i < _levelParts.size(); ++i) {
    if (_levelParts[i].Get() == &part) return static_cast<int>(i);
  }
  return std::nullopt;
}

// Finds the part by the address of its data, and the first match decides. Data that no part uses
// counts as Locked.
data::CafeStatus LevelsMapModel::GetCafeStatus(const data::CafeData& data) const {
  for (std::size_t i = 0; i < _levelParts.size(); ++i) {
    const LevelMapPartModel* part = _levelParts[i].Get();
    if (part == nullptr || part->CafeData() != &data) continue;
    if (!part->IsUnlocked()) return data::CafeStatus::Locked;
    // Compares with the scene manager's stored level, not with CurrentLevelPart. With level 2
    // stored, a bought venue at index 2 is UnlockedAndSelected and one at index 1 is Unlocked.
    return static_cast<int>(i) == CurrentIndex() ? data::CafeStatus::UnlockedAndSelected
                                                 : data::CafeStatus::Unlocked;
  }
  return data::CafeStatus::Locked;
}

std::vector<LevelMapPartModel*> LevelsMapModel::GetLockedLevelsOnFloor(
    const LevelsMapFloorModel& floor) const {
  std::vector<LevelMapPartModel*> locked;
  for (const auto& handle : _levelParts) {
    LevelMapPartModel* part = handle.Get();
    if (part != nullptr && part->RootFloor.Value() == &floor && !part->IsUnlocked()) {
      locked.push_back(part);
    }
  }
  return locked;
}

looting::LootableDefinition* LevelsMapModel::TryGetCurrentLootableDefinition() const {
  const LevelMapPartModel* part = CurrentLevelPart.Value();
  if (part == nullptr || part->CafeData() == nullptr) return nullptr;
  return part->CafeData()->GetCurrencyDefinition();
}

bool LevelsMapModel::TryGetCurrentLootableDefinition(
    engine::Handle<looting::LootableDefinition>& definition) const {
  looting::LootableDefinition* money = TryGetCurrentLootableDefinition();
  // A current venue without a currency also ends here, leaving the caller's definition as it was.
  if (money == nullptr) return false;
  definition = engine::Handle<looting::LootableDefinition>(money);
  return true;
}

// Covers only the cars parked at the venues; the map's own car is handled by UpdateCarPosition and
// Show.
void LevelsMapModel::HideLevelCars() {
  for (const auto& handle : _levelParts) {
    if (LevelMapPartModel* part = handle.Get()) {
      if (PlayerCarModel* car = part->CarModel()) car->Visible.SetValue(false);
    }
  }
}

void LevelsMapModel::UpdateCarPosition() {
  PlayerCarModel* car = CarModel();
  if (car == nullptr) return;
  // Presenting a venue deactivates this object, so browsing has to activate it again.
  car->Owner().SetActive(true);
  car->Visible.SetValue(true);
  const LevelMapPartModel* current = CurrentLevelPart.Value();
  // With no parked car to copy from, the map's car is still shown, at the place where it already
  // stands.
  if (current == nullptr || current->CarModel() == nullptr) return;
  const engine::Transform& parked = current->CarModel()->Tf();
  car->Tf().SetPosition(parked.Position());
  car->Tf().SetRotation(parked.Rotation());
}

void LevelsMapModel::MoveCameraTo(const LevelMapPartModel* part) {
  if (part == nullptr) return;
  if (camera::CameraDrag* drag = CameraScrolling())
    drag->SetLocalPosition(part->CameraLocalPosition());
}

void LevelsMapModel::HideMarker() const {
  if (ui::UiLevelsMapOperations* operations = UiOperations()) operations->HideMarker();
}

void LevelsMapModel::Show(LevelMapPartModel& part) {
  HideLevelCars();
  // Read before LastUnlockedPart is overwritten below. If B is bought after A, the marker and the
  // parked car appear at A while the camera goes to B. It is null when no venue was unlocked
  // before.
  LevelMapPartModel* previous = LastUnlockedPart.Value();
  if (ui::UiLevelsMapOperations* operations = UiOperations(); operations && previous) {
    operations->SetMarker(*previous);
  }
  // The map's own car is put away while a venue is presented; the previous venue's parked car, if
  // it has one, is shown instead.
  if (PlayerCarModel* car = CarModel()) {
    car->Owner().SetActive(false);
    car->Visible.SetValue(false);
  }
  if (previous != nullptr) {
    if (PlayerCarModel* parked = previous->CarModel()) {
      parked->Restore();
      parked->Visible.SetValue(true);
    }
  }
  LastUnlockedPart.SetValue(&part);
  LastUnlockedFloor.SetValue(part.RootFloor.Value());
  CurrentLevelPart.SetValue(&part);
  CloseButtonActive.SetValue(false);
  // Raised before Visible, so whoever reacts to the map opening can already read that it is
  // presenting. BlockCameraScrolling also holds the camera on this flag.
  AnimationState.SetValue(true);
  Visible.SetValue(true);
  MoveCameraTo(&part);
  // Must come after LastUnlockedPart is set, since the presenter's handler reads it to decide
  // whether the floor starts out shown.
  LevelPartUnlocked.Emit();
}

void LevelsMapModel::Show() {
  HideLevelCars();
  UpdateCarPosition();
  MoveCameraTo(CurrentLevelPart.Value());
  HideMarker();
  CloseButtonActive.SetValue(true);
  // Tells browsing from presenting, and releases the camera hold that BlockCameraScrolling ties to
  // this flag.
  AnimationState.SetValue(false);
  Visible.SetValue(true);
}

// Leaves CurrentLevelPart alone, so the next Show without a part opens on the same venue.
void LevelsMapModel::Hide() {
  CloseButtonActive.SetValue(false);
  AnimationState.SetValue(false);
  Visible.SetValue(false);
}

}  // namespace modules::levels_map
