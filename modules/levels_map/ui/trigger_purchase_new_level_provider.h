#pragma once

#include "core/dependency_management/kel_locator.h"
#include "core/dependency_management/single_container.h"
#include "core/mvvm/kel_behaviour.h"
#include "engine/objects/tracked.h"
#include "modules/progression/model_upgrade_trigger.h"

namespace modules::levels_map::ui {

// Names the pad of this venue that buys the next venue, so that the map button can stay
// shut while that pad's offer is up.
class TriggerPurchaseNewLevelProvider : public core::mvvm::KelBehaviour {
 public:
  // Configuration.
  engine::Handle<progression::ModelUpgradeTrigger> _trigger;

  progression::ModelUpgradeTrigger* Trigger() const { return _trigger.Get(); }

  static core::dependency_management::SingleContainer<TriggerPurchaseNewLevelProvider>&
  Container() {
    return core::dependency_management::KelLocator::Single<TriggerPurchaseNewLevelProvider>();
  }

 protected:
  void OnCreate() override {
    Container().Attach(engine::Handle<TriggerPurchaseNewLevelProvider>(this));
  }
  void OnDestroy() override {
    Container().Detach(engine::Handle<TriggerPurchaseNewLevelProvider>(this));
  }
};

}  // namespace modules::levels_map::ui
