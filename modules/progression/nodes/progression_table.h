#pragma once

#include <algorithm>
#include <vector>

#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "engine/objects/tracked.h"
#include "modules/progression/nodes/progression_node.h"

namespace modules::progression {

// Per-level rows of one node, embedded in the component that reads them. Owners listen to
// NodeLevel and read Level again when it changes.
template <class TLevelData>
struct ProgressionTable {
  // Configuration.
  engine::Handle<ProgressionNode> node;
  std::vector<TLevelData> levels;

  // The node's observables, or nullptr without a node. The level is the node's to set.
  core::mvvm::ReadOnlyObservable<int>* NodeLevel() const {
    ProgressionNode* target = node.Get();
    return target != nullptr ? &target->Level() : nullptr;
  }
  core::mvvm::ObservableCommand<>* NodeUpgraded() const {
    ProgressionNode* target = node.Get();
    return target != nullptr ? &target->Upgraded() : nullptr;
  }

  // The row of the node's level, clamped to the table: a node that is not yet available
  // reads the first row, one past the end the last. An empty table reads a default row.
  const TLevelData& Level() const {
    if (levels.empty()) return EmptyRow();
    const ProgressionNode* target = node.Get();
    const int level = target != nullptr ? target->Level().Value() : 0;
    const int last = static_cast<int>(levels.size()) - 1;
    return levels[static_cast<std::size_t>(std::clamp(level, 0, last))];
  }
  const std::vector<TLevelData>& Levels() const { return levels; }

 private:
  static const TLevelData& EmptyRow() {
    static const TLevelData row{};
    return row;
  }
};

}  // namespace modules::progression
