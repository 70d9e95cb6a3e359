#pragma once

#include <optional>
#include <string>

#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/math/vec.h"
#include "engine/objects/game_object.h"
#include "engine/objects/tracked.h"
#include "modules/levels_map/data/cafe_data.h"
#include "modules/progression/nodes/progression_node.h"

namespace modules::levels_map {

class LevelsMapFloorModel;
class PlayerCarModel;

// One venue on the map: the node that buys it, its data, where the camera looks at it,
// its parking spot and the anchors of its marker and information display.
class LevelMapPartModel : public core::mvvm::AViewModel {
 public:
  // Configuration.
  std::string _animationTriggerKey;  // the map animator state that shows it appearing
  engine::Vec3 _cameraLocalPosition{0.0f};
  engine::Handle<progression::ProgressionNode> _progressionNode;
  engine::Handle<data::CafeData> _cafeData;
  engine::Handle<PlayerCarModel> _playerCarModel;
  engine::Handle<engine::GameObject> _markerPoint;
  engine::Handle<engine::GameObject> _cafeDataPoint;

  core::mvvm::ObservableData<LevelsMapFloorModel*> RootFloor{nullptr};
  core::mvvm::ObservableCommand<> AppearingStarted;
  core::mvvm::ObservableCommand<> AppearingFinished;

  // The animator hash of the trigger key; nothing when the key is empty.
  const std::optional<int>& AnimationTriggerKey() const { return animationTriggerKey_; }

  progression::ProgressionNode* Node() const { return _progressionNode.Get(); }
  data::CafeData* CafeData() const { return _cafeData.Get(); }
  PlayerCarModel* CarModel() const { return _playerCarModel.Get(); }
  engine::GameObject* MarkerPoint() const { return _markerPoint.Get(); }
  engine::GameObject* CafeDataPoint() const { return _cafeDataPoint.Get(); }
  const engine::Vec3& CameraLocalPosition() const { return _cameraLocalPosition; }
  // The node's level; 0 without a node.
  int NodeLevel() const;
  // Bought: the node is available and above level 0.
  bool IsUnlocked() const;

  // Called once by the map for its floor: takes the marker anchor out to the root, keeps
  // the floor and hands this part to the components of its object that ask for it.
  void Initialize(LevelsMapFloorModel& floor);

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 private:
  std::optional<int> animationTriggerKey_;
};

}  // namespace modules::levels_map
