/*
 * Sells one or more levels of a progression node with a single button. Setup gives the card its
 * node, texts and level count, and OfferFor turns node and count into a price step and a label.
 * Display and purchase both go through OfferFor, so they apply the same limits. The label is
 * rebuilt when the node's level changes, CanBuy on every update. A click runs Buy, and only a
 * successful one hides the window and reports the sale.
 */
#include "modules/progression/ui_upgrade_trigger_card.h"

#include <fmt/format.h>

#include "modules/looting/loot/service_inventory.h"

namespace modules::progression {

// With three upgrades and the node at level 2, one level gives 2 + 1 = 3 and is offered, while two
// levels give 4, more than 3, and read "MAX".
UpgradeCardOffer OfferFor(const ProgressionNode& node, int levels) {
  const int steps = static_cast<int>(node.upgrades.size());
  const int level = node.Level().Value();
  // A node that is not available yet, or a card that would raise it past its last level,
  // has nothing to sell.
  if (levels < 1 || level < 0 || !node.IsUnlocked() || level + levels > steps) {
    return {nullptr, UiUpgradeTriggerCard::kMaxLabel};
  }
  // Since level is at least 0 here, levels lies between 1 and steps and the index stays in range.
  // The returned pointer refers into node.upgrades, so an offer is meant for immediate use, not
  // for keeping.
  const NodeLevelInfo& step = node.upgrades[static_cast<std::size_t>(levels - 1)];
  return {&step, step.BuildUpgradeLabel()};
}

const core::mvvm::PropertyTable& UiUpgradeTriggerCard::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table())
          .Add("Level", &UiUpgradeTriggerCard::Level)
          .Add("Icon", &UiUpgradeTriggerCard::Icon)
          .Add("Title", &UiUpgradeTriggerCard::Title)
          .Add("Description", &UiUpgradeTriggerCard::Description)
          .Add("PriceLabel", &UiUpgradeTriggerCard::PriceLabel)
          .Add("LevelsLabel", &UiUpgradeTriggerCard::LevelsLabel)
          .Add("CanBuy", &UiUpgradeTriggerCard::CanBuy)
          .Add("ButtonClicked", &UiUpgradeTriggerCard::ButtonClicked);
  return table;
}

void UiUpgradeTriggerCard::OnCreate() {
  click_ = ButtonClicked.Subscribe([this] {
    // A refused purchase leaves the window open. After a sale the window is hidden first, so
    // ChannelBuy listeners already find Visible false.
    if (!Buy()) return;
    if (auto* window = UiUpgradeWindowModel::Container().Resolve(true).Get()) {
      window->Visible.SetValue(false);
      window->ChannelBuy.Emit();
    }
  });
}

// Both callbacks capture this, so they must end with the card.
void UiUpgradeTriggerCard::OnDestroy() {
  click_.Reset();
  nodeLevel_.Reset();
}

void UiUpgradeTriggerCard::Setup(const engine::Handle<ProgressionNode>& node,
                                 const UpgradeWindowCardData& data, int levels) {
  // Compared before node_ is overwritten; only a different node needs a new level subscription.
  const bool newNode = node != node_;
  node_ = node;
  Level.SetValue(levels);
  LevelsLabel.SetValue(fmt::format("+{0}", levels));
  Icon.SetValue(data._icon);
  Title.SetValue(data._title);
  Description.SetValue(data._description);
  if (newNode) {
    nodeLevel_.Reset();
    if (ProgressionNode* target = node_.Get()) {
      nodeLevel_ = target->Level().Subscribe([this](const int& /*level*/) { Refresh(); });
    }
    NodeChanged.Emit();
  }
  DataChanged.Emit();
  // Needed even for an unchanged node, because the level count may differ. Refresh reads Level,
  // which was set above.
  Refresh();
}

void UiUpgradeTriggerCard::Refresh() {
  const ProgressionNode* node = node_.Get();
  if (node == nullptr) {
    PriceLabel.SetValue(kMaxLabel);
    CanBuy.SetValue(false);
    return;
  }
  PriceLabel.SetValue(OfferFor(*node, Level.Value()).priceLabel);
  RefreshAffordable();
}

void UiUpgradeTriggerCard::RefreshAffordable() {
  const ProgressionNode* node = node_.Get();
  // Without a node the empty offer has no step, so CanBuy becomes false, as it does when the cost
  // or the inventory is missing.
  const UpgradeCardOffer offer =
      node != nullptr ? OfferFor(*node, Level.Value()) : UpgradeCardOffer{};
  looting::ServiceInventory* inventory = looting::ServiceInventory::Container().Resolve(true).Get();
  CanBuy.SetValue(offer.step != nullptr && offer.step->cost && inventory != nullptr &&
                  inventory->CanPay(*offer.step->cost));
}

// The balance changes while the window is open: the button follows it.
void UiUpgradeTriggerCard::OnUpdate() {
  RefreshAffordable();
}

bool UiUpgradeTriggerCard::Buy() {
  ProgressionNode* node = node_.Get();
  if (node == nullptr) return false;
  // The offer is worked out afresh at the click instead of relying on CanBuy. TryPay stands last
  // in the condition, so nothing is charged unless there is a step, a cost and an inventory.
  const UpgradeCardOffer offer = OfferFor(*node, Level.Value());
  looting::ServiceInventory* inventory = looting::ServiceInventory::Container().Resolve(true).Get();
  if (offer.step == nullptr || !offer.step->cost || inventory == nullptr ||
      !inventory->TryPay(*offer.step->cost)) {
    return false;
  }
  // One payment covers the whole card: a "+3" card pays once and calls Upgrade three times.
  for (int i = 0; i < Level.Value(); ++i) node->Upgrade(false);
  return true;
}

}  // namespace modules::progression
