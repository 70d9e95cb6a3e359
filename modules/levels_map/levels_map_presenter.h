#pragma once

#include <optional>

#include "core/mvvm/kel_behaviour.h"
#include "engine/async/task.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "engine/presentation/camera.h"
#include "modules/levels_map/levels_map_model.h"

namespace modules::levels_map {

// Swaps the venue view for the map and back behind the screen fade, and plays the unlock
// of a venue just bought.
class LevelsMapPresenter : public core::mvvm::KelBehaviour {
 public:
  static constexpr const char* kIdleState = "Idle";

  // Configuration.
  float _inFadeDuration = 0.5f;
  engine::Handle<LevelsMapModel> _levelsMapModel;
  engine::Handle<engine::Camera> _levelsMapCamera;
  // The diorama shown instead of the venue; the map model's object when not set.
  engine::Handle<engine::GameObject> _map;

  static int IdleState();
  bool HasNewUnlockedLevelPart() const { return _hasNewUnlockedLevelPart; }

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnLevelPartUnlocked();
  void OnVisible(bool visible);
  engine::Task<> ShowSequence();
  engine::Task<> HideSequence();
  engine::Task<> UnlockAnimation();
  void SwitchToMap(bool map);
  void SetVenueControls(bool on);
  void Fade(bool in, std::function<void()> then);
  void RunSwitch(engine::Task<> sequence);

  engine::Handle<engine::Camera> _mainCamera;
  bool _hasNewUnlockedLevelPart = false;
  // This presenter faded the screen in and has not faded it out yet.
  bool coverHeld_ = false;
  std::optional<engine::TaskId> switching_;
  engine::Subscription unlocked_;
  engine::Subscription visible_;
};

}  // namespace modules::levels_map
