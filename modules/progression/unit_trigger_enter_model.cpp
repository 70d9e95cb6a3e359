/*
 * Links a floor pad to the shared upgrade window. Trigger signals reach OnSignal, which on entry
 * checks the next step's price, stores the answer in CanPay and emits UnitEntered; on exit it
 * emits UnitExit. ShowUpgradeWindowOnTriggerEnter listens to both and opens or closes the window.
 * Separately, a subscription to the node's level keeps the price label and CanUpgrade current, and
 * OnUpdate keeps Affordable current.
 */
#include "modules/progression/unit_trigger_enter_model.h"

#include "modules/looting/loot/service_inventory.h"

namespace modules::progression {

const NodeLevelInfo* UnitTriggerEnterModel::NextUpgrade() const {
  const ProgressionNode* node = _node.Get();
  return node != nullptr ? node->NextUpgrade() : nullptr;
}

// Points at the level inside the node itself, so it is null without a node. The property table
// reaches it through a getter because it is not a member of this class.
core::mvvm::ObservableData<int>* UnitTriggerEnterModel::NodeLevel() const {
  ProgressionNode* node = _node.Get();
  return node != nullptr ? &node->Level() : nullptr;
}

const core::mvvm::PropertyTable& UnitTriggerEnterModel::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table())
          .Add("CanPay", &UnitTriggerEnterModel::CanPay)
          .Add("IsPlayerInTrigger", &UnitTriggerEnterModel::IsPlayerInTrigger)
          .Add("CanUpgrade", &UnitTriggerEnterModel::CanUpgrade)
          .Add("UpgradeType", &UnitTriggerEnterModel::UpgradeType)
          .Add("UpgradeLabel", &UnitTriggerEnterModel::UpgradeLabel)
          .Add("Affordable", &UnitTriggerEnterModel::Affordable)
          .AddGetter<UnitTriggerEnterModel, core::mvvm::ObservableData<int>>(
              "NodeLevel", [](UnitTriggerEnterModel& vm) { return vm.NodeLevel(); })
          .Add("UnitEntered", &UnitTriggerEnterModel::UnitEntered)
          .Add("UnitExit", &UnitTriggerEnterModel::UnitExit)
          .Add("ChannelTrigger", &UnitTriggerEnterModel::ChannelTrigger);
  return table;
}

void UnitTriggerEnterModel::OnCreate() {
  trigger_ =
      ChannelTrigger.Subscribe([this](const triggers::SignalTrigger& signal) { OnSignal(signal); });
  if (ProgressionNode* node = _node.Get()) {
    level_ = node->Level().Subscribe([this, node](const int& level) {
      // With three upgrades, levels 0 to 2 can be upgraded if the node is unlocked; level 3 can't.
      CanUpgrade.SetValue(node->IsUnlocked() && level < static_cast<int>(node->upgrades.size()));
      const NodeLevelInfo* step = node->NextUpgrade();
      if (step != nullptr) {
        step->BuildUpgradeLabelInto(priceText_);
      } else {
        // Past the last step the text is emptied, or the label would go on showing the previous
        // price.
        priceText_.clear();
      }
      UpgradeLabel.Assign(priceText_);
    });
  }
  UpgradeType.SetValue(label);
}

// Affordable follows the balance on every update, while CanPay keeps the answer from the moment
// the player stepped on the pad.
void UnitTriggerEnterModel::OnUpdate() {
  const NodeLevelInfo* step = NextUpgrade();
  looting::ServiceInventory* inventory = looting::ServiceInventory::Container().Resolve(true).Get();
  Affordable.SetValue(step != nullptr && step->cost && inventory != nullptr &&
                      inventory->CanPay(*step->cost));
}

void UnitTriggerEnterModel::OnDestroy() {
  trigger_.Reset();
  level_.Reset();
}

void UnitTriggerEnterModel::OnSignal(const triggers::SignalTrigger& signal) {
  switch (signal.State) {
    case triggers::TriggerState::Enter: {
      const NodeLevelInfo* step = NextUpgrade();
      // With no next step the entry is not announced, so the window stays shut.
      if (step == nullptr) return;
      looting::ServiceInventory* inventory =
          looting::ServiceInventory::Container().Resolve(true).Get();
      // Must be set before UnitEntered is emitted, because Open reads CanPay from within that
      // signal.
      CanPay.SetValue(inventory != nullptr && step->cost && inventory->CanPay(*step->cost));
      IsPlayerInTrigger.SetValue(true);
      UnitEntered.Emit();
      break;
    }
    case triggers::TriggerState::Exit:
      // Returns to its initial value, so the result of one visit does not linger after the player
      // has left.
      CanPay.SetValue(true);
      IsPlayerInTrigger.SetValue(false);
      UnitExit.Emit();
      break;
    case triggers::TriggerState::Stay:
      break;
  }
}

UnitTriggerEnterModel* ShowUpgradeWindowOnTriggerEnter::Pad() {
  // An explicitly configured pad takes precedence over the component lookup.
  if (UnitTriggerEnterModel* pad = _triggerModel.Get()) return pad;
  return ResolveComponent<UnitTriggerEnterModel>(false);
}

void ShowUpgradeWindowOnTriggerEnter::OnCreate() {
  if (UnitTriggerEnterModel* pad = Pad()) {
    entered_ = pad->UnitEntered.Subscribe([this] { Open(); });
    exited_ = pad->UnitExit.Subscribe([this] { Close(); });
  }
}

void ShowUpgradeWindowOnTriggerEnter::OnDestroy() {
  entered_.Reset();
  exited_.Reset();
}

void ShowUpgradeWindowOnTriggerEnter::Open() {
  UnitTriggerEnterModel* pad = Pad();
  UiUpgradeWindowModel* window = UiUpgradeWindowModel::Container().Resolve(true).Get();
  // A player who could not afford the next step on entering gets no window, even if the balance
  // grows while standing there; the pad has to be entered again.
  if (!IsActiveAndEnabled() || pad == nullptr || window == nullptr || !pad->CanPay.Value()) return;
  // The node and cards are handed over before the window is shown, so it does not appear with
  // another pad's content.
  window->SetNode(pad->Node(), pad->UpgradeDataList());
  window->Visible.SetValue(true);
}

// The window belongs to the pad: walking off it puts the window away.
void ShowUpgradeWindowOnTriggerEnter::Close() {
  UnitTriggerEnterModel* pad = Pad();
  UiUpgradeWindowModel* window = UiUpgradeWindowModel::Container().Resolve(true).Get();
  // Another pad may have taken over the window: if the player enters pad B before the exit from
  // pad A arrives, CurrentNode is B's node and A leaves the window open.
  if (pad == nullptr || window == nullptr || window->CurrentNode.Value() != pad->Node()) return;
  window->Visible.SetValue(false);
}

}  // namespace modules::progression
