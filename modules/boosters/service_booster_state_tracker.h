#pragma once

#include "core/mvvm/kel_behaviour.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "engine/objects/tracked.h"
#include "modules/boosters/booster_state_tracker_payload.h"
#include "modules/boosters/definitions/booster_definition.h"

namespace modules::boosters {

// Follows one booster frame by frame and signals when it starts or stops (and once when
// enabled), with its launch count.
class ServiceBoosterStateTracker : public core::mvvm::KelBehaviour {
 public:
  // Configuration.
  engine::Handle<BoosterDefinition> booster;

  core::mvvm::ObservableData<bool> BoosterStatus{false};
  core::mvvm::ObservableCommand<BoosterStateTrackerPayload> BoosterStatusChanged;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void OnStatus(const bool& status);
  bool BoosterActive() const;
};

}  // namespace modules::boosters
