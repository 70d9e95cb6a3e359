#pragma once

#include <vector>

#include "core/ez_tween/ez_queue.h"
#include "core/mvvm/kel_behaviour.h"
#include "engine/async/task.h"
#include "engine/math/vec.h"
#include "engine/objects/game_object.h"
#include "engine/objects/subscription.h"
#include "engine/objects/template.h"
#include "engine/objects/tracked.h"
#include "engine/presentation/camera.h"
#include "engine/ui/rect_transform.h"

namespace modules::levels_map {
class LevelMapPartModel;
class LevelsMapModel;
}  // namespace modules::levels_map

namespace modules::levels_map::ui {

class UiRequiredLevelDisplay;

// What the map draws over the diorama: the marker of where the player is and the labels
// of the levels the locked venues of the newest floor ask for. The map animator's events
// call SetMarkerWithAnimation and ShowRequiredLevels.
class UiLevelsMapOperations : public core::mvvm::KelBehaviour {
 public:
  // Configuration.
  float _updateMarkerDuration = 0.75f;
  float _showRequiredLevelsDelayBetween = 0.2f;
  engine::Vec3 _markerOffsetOnSpawn{0.0f};
  engine::Vec3 _levelDisplayOffsetOnSpawn{0.0f};
  bool _canSpawnRequiredLevelLabels = true;
  engine::Handle<engine::Camera> _camera;
  engine::Handle<LevelsMapModel> _levelsMapModel;
  engine::Handle<engine::RectTransform> _markerTransform;
  engine::Handle<engine::GameObject> _canvas;
  engine::Handle<engine::Template> _uiRequiredLevelDisplayPrefab;

  // Shows the marker on the part's anchor from the next frame on.
  void SetMarker(LevelMapPartModel& part);
  // Slides the marker in onto the venue bought last.
  void SetMarkerWithAnimation();
  void ShowMarker();
  void HideMarker();
  void ShowRequiredLevels();
  void ClearSequences();
  void ClearRequiredLevelDisplays();
  // The screen point of an object's position seen by the map camera.
  engine::Vec2 GetPosition(const engine::GameObject& object) const;

  const std::vector<engine::Handle<UiRequiredLevelDisplay>>& RequiredLevelDisplays() const {
    return _requiredLevelDisplays;
  }
  bool MarkerVisible() const;

  // The map animator's events that call into this.
  static constexpr const char* kSetMarkerEvent = "SetMarkerWithAnimation";
  static constexpr const char* kShowRequiredLevelsEvent = "ShowRequiredLevels";

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  engine::Task<> SetMarkerNextFrame(engine::Handle<engine::GameObject> anchor);
  void PlaceMarker(const engine::Vec2& screen);

  std::vector<engine::Handle<UiRequiredLevelDisplay>> _requiredLevelDisplays;
  std::vector<core::ez_tween::EZQueuePtr> _sequences;
  core::ez_tween::EZQueuePtr _markerAnimationSequence;
  engine::Subscription animatorEvents_;
};

}  // namespace modules::levels_map::ui
