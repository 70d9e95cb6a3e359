#pragma once

#include <string>

#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "engine/presentation/sprite.h"
#include "modules/progression/nodes/progression_node.h"
#include "modules/progression/ui_upgrade_window_model.h"

namespace modules::progression {

// What a card that raises a node `levels` levels at once offers. It charges the price of the
// node's step at index `levels` - 1; levels the node does not have to give make it "MAX",
// never a free purchase.
struct UpgradeCardOffer {
  const NodeLevelInfo* step = nullptr;  // the price, none at "MAX"
  std::string priceLabel;
};
UpgradeCardOffer OfferFor(const ProgressionNode& node, int levels);

// One card of the upgrade window: it buys `Level` levels of the window's node.
class UiUpgradeTriggerCard : public core::mvvm::AViewModel {
 public:
  static constexpr const char* kMaxLabel = "MAX";

  core::mvvm::ObservableData<int> Level{1};
  core::mvvm::ObservableData<engine::Sprite> Icon;
  core::mvvm::ObservableData<std::string> Title;
  core::mvvm::ObservableData<std::string> Description;
  core::mvvm::ObservableData<std::string> PriceLabel;
  core::mvvm::ObservableData<std::string> LevelsLabel;  // "+N"
  core::mvvm::ObservableData<bool> CanBuy{false};
  core::mvvm::ObservableCommand<> ButtonClicked;
  core::mvvm::ObservableCommand<> NodeChanged;
  core::mvvm::ObservableCommand<> DataChanged;

  void Setup(const engine::Handle<ProgressionNode>& node, const UpgradeWindowCardData& data,
             int levels);
  ProgressionNode* CurrentNode() const { return node_.Get(); }
  // Pays the price and raises the node; false when nothing was bought.
  bool Buy();

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void Refresh();
  void RefreshAffordable();

  engine::Handle<ProgressionNode> node_;
  engine::Subscription click_;
  engine::Subscription nodeLevel_;
};

}  // namespace modules::progression
