/*
 * Holds what the upgrade window currently offers, a node and its card data, and makes the window
 * reachable through a single shared container. A pad calls SetNode, DataChanged then tells
 * listeners to read the new state, and Closed hides the window.
 */
#include "modules/progression/ui_upgrade_window_model.h"

#include <utility>

#include "core/dependency_management/kel_locator.h"

namespace modules::progression {

core::dependency_management::SingleContainer<UiUpgradeWindowModel>&
UiUpgradeWindowModel::Container() {
  return core::dependency_management::KelLocator::Single<UiUpgradeWindowModel>();
}

const core::mvvm::PropertyTable& UiUpgradeWindowModel::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&ModelWindow::Table())
          .Add("Closed", &UiUpgradeWindowModel::Closed)
          .Add("DataChanged", &UiUpgradeWindowModel::DataChanged)
          .Add("ChannelBuy", &UiUpgradeWindowModel::ChannelBuy);
  return table;
}

void UiUpgradeWindowModel::OnCreate() {
  // Attached for the object's lifetime: pads and cards find the window through this container, and
  // OnDestroy detaches the same handle.
  Container().Attach(engine::Handle<UiUpgradeWindowModel>(this));
  closed_ = Closed.Subscribe([this] { Visible.SetValue(false); });
}

void UiUpgradeWindowModel::OnDestroy() {
  Container().Detach(engine::Handle<UiUpgradeWindowModel>(this));
  closed_.Reset();
}

void UiUpgradeWindowModel::SetCurrentDataList(std::vector<UpgradeWindowCardData> list) {
  dataList_ = std::move(list);
  DataChanged.Emit();
}

void UiUpgradeWindowModel::SetNode(const engine::Handle<ProgressionNode>& node,
                                   std::vector<UpgradeWindowCardData> list) {
  if (CurrentNode.Value() == node) return;
  // The node has to be set before the list, since DataChanged listeners read CurrentNode together
  // with the cards.
  CurrentNode.SetValue(node);
  SetCurrentDataList(std::move(list));
}

}  // namespace modules::progression
