#pragma once

#include <memory>
#include <string>

#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "modules/looting/loot/loot_account.h"
#include "modules/progression/a_upgrade_pad.h"

namespace modules::progression {

// A pad that takes the price in instalments, one every frame the player stands still on
// it, growing the longer they stand. Instalments are stored, so a price can be paid over
// several visits; the node rises the frame the last of it is paid.
class ModelUpgradeTriggerPartial : public AUpgradePad {
 public:
  static constexpr const char* kAccountPrefix = "upgrade_";

  // Configuration.
  float payAcceleration = 0.02f;

  core::mvvm::ObservableData<std::string> UpgradeLabel;
  core::mvvm::ObservableData<float> UpgradeProgress{0.0f};

  // What has been paid towards the next step, stored under "upgrade_" + node guid +
  // currency guid; made on first use. Nullptr without a node.
  looting::LootAccount* Account();
  float PayStep() const { return payStep_; }

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnStart() override;

  void OnEnter(const triggers::SignalTrigger& signal) override;
  void OnStay(const triggers::SignalTrigger& signal) override;
  void OnExit(const triggers::SignalTrigger& signal) override;
  void OnNodeLevel(int level) override;

 private:
  // Pays at most one instalment of one currency, then completes the step when it is paid.
  void PayTick(const triggers::SignalTrigger& signal);
  void RefreshPrice();

  float payStep_ = 1.0f;
  std::unique_ptr<looting::LootAccount> account_;
};

}  // namespace modules::progression
