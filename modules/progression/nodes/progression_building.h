#pragma once

#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/objects/tracked.h"
#include "modules/progression/nodes/progression_node.h"

namespace modules::progression {

// Base view model of scene objects driven by one node: publishes the node's level and
// its upgrade signal as "NodeLevel" and "NodeUpgraded", so bindings can show the object
// from some level on or play an effect when it grows.
class ProgressionBuilding : public core::mvvm::AViewModel {
 public:
  // Configuration.
  engine::Handle<ProgressionNode> node;

  // The node's observables, or nullptr without a node.
  core::mvvm::ObservableData<int>* NodeLevel() const;
  core::mvvm::ObservableCommand<>* NodeUpgraded() const;

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }
};

}  // namespace modules::progression
