#pragma once

#include "core/mvvm/kel_behaviour.h"
#include "modules/stacking/i_worker_target.h"

namespace modules::stacking {

class ModelStackableBatch;

// Marks the pile on its object as one that workers deliver to: they stand at its push
// point and its give area takes what it wants of their stack.
class BatchWorkerTarget : public core::mvvm::KelBehaviour, public IWorkerTarget {
 public:
  // The pile on this object.
  ModelStackableBatch* Batch() const;

  engine::Vec3 UnstackPoint() const override;
  const StackableDefinition* RequiredStackable() const override;
  bool IsFull() const override;
  bool IsEnabled() const override { return IsActiveAndEnabled(); }
  int FreeSlots() const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace modules::stacking
