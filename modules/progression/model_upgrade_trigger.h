#pragma once

#include <string>
#include <vector>

#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/async/task.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "modules/progression/a_upgrade_pad.h"

namespace modules::progression {

// A pad that sells the node's next step whole: stand still on it for `duration` seconds and
// the price is taken from the inventory; the node rises 0.8 s of game time later.
class ModelUpgradeTrigger : public AUpgradePad {
 public:
  static constexpr double kRaiseDelaySeconds = 0.8;

  // Configuration.
  float duration = 3.0f;
  float vibrationStep = 0.5f;

  // How much of the standing time has passed, from 0 to 1: the pad's fill.
  core::mvvm::ObservableData<float> Accumulation{0.0f};
  // Whether the visit that started may fill: judged once, on entering.
  core::mvvm::ObservableData<bool> CanPay{false};
  // Whether the inventory holds the next step's price now, kept current whether or not
  // anyone stands here: the pad's look.
  core::mvvm::ObservableData<bool> Affordable{false};
  core::mvvm::ObservableData<std::string> UpgradeLabel;
  core::mvvm::ObservableCommand<> ChannelTick;
  core::mvvm::ObservableCommand<> ChannelPay;
  core::mvvm::ObservableCommand<> ChannelBuy;

  // A step was paid for and its level has not been given yet.
  bool RaisePending() const { return raisePending_; }

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  void OnEnter(const triggers::SignalTrigger& signal) override;
  void OnStay(const triggers::SignalTrigger& signal) override;
  void OnExit(const triggers::SignalTrigger& signal) override;
  void OnNodeLevel(int level) override;

 private:
  engine::Task<> Purchase(engine::Handle<triggers::TriggerInvoker> player);
  // Gives the paid level once, whether its wait ended or the pad goes away first.
  void Raise();
  // Follows the balances the next step costs, so that the pad shows a price out of reach
  // before the player walks onto it.
  void WatchPrice();
  void RefreshAffordable();

  float HapticTimer = 0.0f;
  bool raisePending_ = false;
  std::vector<engine::Subscription> balances_;
  std::string priceText_;  // kept between purchases
};

}  // namespace modules::progression
