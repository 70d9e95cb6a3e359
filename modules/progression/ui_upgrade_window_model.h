#pragma once

#include <string>
#include <vector>

#include "core/dependency_management/single_container.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "engine/presentation/sprite.h"
#include "modules/progression/nodes/progression_node.h"
#include "modules/window/model_window.h"

namespace modules::progression {

// What one card of the upgrade window shows.
struct UpgradeWindowCardData {
  engine::Sprite _icon;
  std::string _title;
  std::string _description;
};

// The small window that an upgrade-window pad opens: a row of cards for one node, card N
// raising the node N levels at once.
class UiUpgradeWindowModel : public window::ModelWindow {
 public:
  core::mvvm::ObservableData<engine::Handle<ProgressionNode>> CurrentNode;
  // Emitted after the card data changed.
  core::mvvm::ObservableCommand<> DataChanged;
  core::mvvm::ObservableCommand<> Closed;
  // Emitted after a card sold its levels.
  core::mvvm::ObservableCommand<> ChannelBuy;

  static core::dependency_management::SingleContainer<UiUpgradeWindowModel>& Container();

  const std::vector<UpgradeWindowCardData>& CurrentDataList() const { return dataList_; }
  void SetCurrentDataList(std::vector<UpgradeWindowCardData> list);
  // Offers `node` with these cards; the same node again keeps the cards as they are.
  void SetNode(const engine::Handle<ProgressionNode>& node,
               std::vector<UpgradeWindowCardData> list);

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  std::vector<UpgradeWindowCardData> dataList_;
  engine::Subscription closed_;
};

}  // namespace modules::progression
