#pragma once

#include <optional>
#include <vector>

#include "core/dependency_management/kel_locator.h"
#include "core/dependency_management/single_container.h"
#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "engine/presentation/animator.h"
#include "engine/presentation/camera.h"
#include "modules/camera/camera_drag.h"
#include "modules/levels_map/data/cafe_data.h"
#include "modules/levels_map/data/cafe_status.h"
#include "modules/levels_map/data/i_venue_currency.h"
#include "modules/levels_map/level_map_part_model.h"
#include "modules/levels_map/levels_map_floor_model.h"
#include "modules/levels_map/player_car_model.h"
#include "modules/looting/loot/lootable_definition.h"

namespace modules::levels_map {

namespace ui {
class UiLevelsMapOperations;
}

// The map of every venue, floor by floor: which are bought, which one is played, and the
// three states it can be in (hidden, browsing, presenting a venue just bought). A part's
// place in the list of all parts is its level index. It is also who tells the stations
// the money of the venue being played.
class LevelsMapModel : public core::mvvm::AViewModel, public data::IVenueCurrency {
 public:
  // Configuration.
  engine::Handle<ui::UiLevelsMapOperations> _uiLevelsMapOperations;
  engine::Handle<PlayerCarModel> _playerCarModel;
  engine::Handle<engine::Animator> _animator;
  std::vector<engine::Handle<LevelsMapFloorModel>> _floors;
  engine::Handle<camera::CameraDrag> _cameraScrolling;
  engine::Handle<engine::Camera> _camera;

  core::mvvm::ObservableData<bool> Visible{false};
  core::mvvm::ObservableData<bool> AnimationState{false};
  core::mvvm::ObservableData<bool> CloseButtonActive{false};
  core::mvvm::ObservableData<LevelMapPartModel*> CurrentLevelPart{nullptr};
  core::mvvm::ObservableData<LevelMapPartModel*> LastUnlockedPart{nullptr};
  core::mvvm::ObservableData<LevelsMapFloorModel*> LastUnlockedFloor{nullptr};
  core::mvvm::ObservableCommand<> LevelPartUnlocked;
  core::mvvm::ObservableCommand<> Close;

  static core::dependency_management::SingleContainer<LevelsMapModel>& Container() {
    return core::dependency_management::KelLocator::Single<LevelsMapModel>();
  }

  // Opens the map to look around (the map button).
  void Show();
  // Opens the map on a venue just bought, to play its unlock.
  void Show(LevelMapPartModel& part);
  void Hide();

  // The part of a level index; nullptr past the parts (an older save may name a venue
  // this map does not have).
  LevelMapPartModel* GetLevel(int index) const;
  // The level index of a part; nothing for a part of another map.
  std::optional<int> GetLevelIndex(const LevelMapPartModel& part) const;
  data::CafeStatus GetCafeStatus(const data::CafeData& data) const;
  std::vector<LevelMapPartModel*> GetLockedLevelsOnFloor(const LevelsMapFloorModel& floor) const;
  // The currency of the venue being played; nullptr when there is no current part.
  looting::LootableDefinition* TryGetCurrentLootableDefinition() const;
  bool TryGetCurrentLootableDefinition(
      engine::Handle<looting::LootableDefinition>& definition) const override;

  void HideLevelCars();
  // Puts the map's car where the current venue's car is parked and shows it.
  void UpdateCarPosition();

  camera::CameraDrag* CameraScrolling() const { return _cameraScrolling.Get(); }
  engine::Camera* Camera() const { return _camera.Get(); }
  std::vector<LevelsMapFloorModel*> FloorModels() const;
  const std::vector<engine::Handle<LevelMapPartModel>>& LevelModels() const { return _levelParts; }
  ui::UiLevelsMapOperations* UiOperations() const { return _uiLevelsMapOperations.Get(); }
  PlayerCarModel* CarModel() const { return _playerCarModel.Get(); }
  engine::Animator* Animator() const { return _animator.Get(); }

  // The map animator's event that brings in the floor of the venue bought last.
  static constexpr const char* kShowFloorEvent = "ShowLastUnlockedFloor";

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  // The scene manager's current level; 0 when there is none.
  static int CurrentIndex();
  static core::dependency_management::SingleContainer<data::IVenueCurrency>& VenueCurrency() {
    return core::dependency_management::KelLocator::Single<data::IVenueCurrency>();
  }
  engine::Handle<data::IVenueCurrency> AsVenueCurrency() {
    return engine::Handle<data::IVenueCurrency>(static_cast<data::IVenueCurrency*>(this));
  }
  void MoveCameraTo(const LevelMapPartModel* part);
  void HideMarker() const;

  std::vector<engine::Handle<LevelMapPartModel>> _levelParts;
  engine::Subscription close_;
  engine::Subscription animatorEvents_;
};

}  // namespace modules::levels_map
