#pragma once

#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/objects/subscription.h"
#include "modules/progression/a_upgrade_pad.h"

namespace modules::progression {

// A pad that sells the node's next step for a watched rewarded advert: stand still on it
// for `duration` seconds and the advert is asked for; its reward raises the node.
class ModelUpgradeTriggerRewarded : public AUpgradePad {
 public:
  // Configuration.
  float duration = 3.0f;
  float vibrationStep = 0.5f;

  core::mvvm::ObservableData<float> Accumulation{0.0f};
  // Whether the advert service can show an advert now.
  core::mvvm::ObservableData<bool> CanPay{false};

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

  void OnEnter(const triggers::SignalTrigger& signal) override;
  void OnStay(const triggers::SignalTrigger& signal) override;
  void OnExit(const triggers::SignalTrigger& signal) override;

 private:
  void RequestAdvert();
  void FollowService();

  float HapticTimer = 0.0f;
  engine::Subscription service_;
  engine::Subscription ready_;
};

}  // namespace modules::progression
