#pragma once

#include <string>
#include <vector>

#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "modules/progression/nodes/progression_node.h"
#include "modules/progression/ui_upgrade_window_model.h"
#include "modules/triggers/signal_trigger.h"

namespace modules::progression {

// A pad on the floor that offers its node in the upgrade window: stepping on it tells
// whether the next step is affordable and announces the player.
class UnitTriggerEnterModel : public core::mvvm::AViewModel {
 public:
  // Configuration.
  engine::Handle<ProgressionNode> _node;
  std::vector<UpgradeWindowCardData> _upgradeDataList;
  std::string label = "UPGRADE";  // the caption on the floor

  core::mvvm::ObservableData<bool> CanPay{true};
  core::mvvm::ObservableData<bool> IsPlayerInTrigger{false};
  core::mvvm::ObservableData<bool> CanUpgrade{false};
  // What the floor shows, as the other pads show it: the caption, the next step's price
  // and whether the balance covers it.
  core::mvvm::ObservableData<std::string> UpgradeType;
  core::mvvm::ObservableData<std::string> UpgradeLabel;
  core::mvvm::ObservableData<bool> Affordable{false};
  core::mvvm::ObservableCommand<> UnitEntered;
  core::mvvm::ObservableCommand<> UnitExit;
  core::mvvm::ObservableCommand<triggers::SignalTrigger> ChannelTrigger;

  const engine::Handle<ProgressionNode>& Node() const { return _node; }
  const std::vector<UpgradeWindowCardData>& UpgradeDataList() const { return _upgradeDataList; }
  const NodeLevelInfo* NextUpgrade() const;
  core::mvvm::ObservableData<int>* NodeLevel() const;

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void OnSignal(const triggers::SignalTrigger& signal);

  engine::Subscription trigger_;
  engine::Subscription level_;
  std::string priceText_;  // kept between purchases
};

// Opens the upgrade window with the pad's node and cards when an affordable player steps on
// the pad, and closes it when the player leaves.
class ShowUpgradeWindowOnTriggerEnter : public core::mvvm::KelBehaviour {
 public:
  // Configuration.
  engine::Handle<UnitTriggerEnterModel> _triggerModel;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  UnitTriggerEnterModel* Pad();
  void Open();
  void Close();

  engine::Subscription entered_;
  engine::Subscription exited_;
};

}  // namespace modules::progression
