/*
 * Passes a node's level and upgrade signal on to bindings. Table extends the base view model's
 * table with two getters that look the node up through its handle each time they run, so nothing
 * is cached here. The returned pointers lead into the node itself and must not be kept beyond its
 * life.
 */
#include "modules/progression/nodes/progression_building.h"

namespace modules::progression {

core::mvvm::ObservableData<int>* ProgressionBuilding::NodeLevel() const {
  ProgressionNode* target = node.Get();
  return target != nullptr ? &target->Level() : nullptr;
}

core::mvvm::ObservableCommand<>* ProgressionBuilding::NodeUpgraded() const {
  ProgressionNode* target = node.Get();
  return target != nullptr ? &target->Upgraded() : nullptr;
}

const core::mvvm::PropertyTable& ProgressionBuilding::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table())
          .AddGetter<ProgressionBuilding, core::mvvm::ObservableData<int>>(
              "NodeLevel", [](ProgressionBuilding& vm) { return vm.NodeLevel(); })
          .AddGetter<ProgressionBuilding, core::mvvm::ObservableCommand<>>(
              "NodeUpgraded", [](ProgressionBuilding& vm) { return vm.NodeUpgraded(); });
  return table;
}

}  // namespace modules::progression
