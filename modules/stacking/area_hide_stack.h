#pragma once

#include <vector>

#include "core/dependency_management/entity_set.h"
#include "core/mvvm/kel_behaviour.h"
#include "engine/objects/tracked.h"

namespace modules::stacking {

class ModelStack;

// A box area in which carried stacks are hidden (a door, a kitchen pass): a stack that
// enters shows nothing and exchanges nothing until it leaves.
class AreaHideStack : public core::mvvm::KelBehaviour {
 public:
  // The enabled stacks the area watches.
  static core::dependency_management::EntitySet<ModelStack>& Set();

  // The stacks this area has hidden.
  const std::vector<engine::Handle<ModelStack>>& Hidden() const { return hidden_; }

 protected:
  void OnUpdate() override;
  void OnDisable() override;

 private:
  bool IsHidden(const engine::Handle<ModelStack>& stack) const;

  std::vector<engine::Handle<ModelStack>> hidden_;
};

}  // namespace modules::stacking
