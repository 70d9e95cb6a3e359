#pragma once

#include "core/mvvm/a_binding.h"
#include "engine/objects/tracked.h"
#include "modules/progression/nodes/progression_node.h"

namespace modules::progression {

// Raises `targetNode` to at least `targetLevel` once the bound count reaches
// `conditionLevel`.
class BindNodeUpgrader : public core::mvvm::ABindingData<int> {
 public:
  // Configuration.
  int conditionLevel = 0;
  engine::Handle<ProgressionNode> targetNode;
  int targetLevel = 0;

 protected:
  void OnValue(const int& value) override;
};

}  // namespace modules::progression
