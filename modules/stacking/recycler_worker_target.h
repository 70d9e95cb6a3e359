#pragma once

#include "core/mvvm/kel_behaviour.h"
#include "engine/objects/tracked.h"
#include "modules/stacking/i_worker_target.h"

namespace modules::stacking {

class ModelStackableRecycler;

// Lets workers bring one kind of goods to the trash bin on its object: it is never full.
class RecyclerWorkerTarget : public core::mvvm::KelBehaviour, public IWorkerTarget {
 public:
  static constexpr int kFreeSlots = 200;

  // Configuration.
  engine::Handle<StackableDefinition> requiredStackable;

  engine::Vec3 UnstackPoint() const override;
  const StackableDefinition* RequiredStackable() const override { return requiredStackable.Get(); }
  bool IsFull() const override { return false; }
  bool IsEnabled() const override { return IsActiveAndEnabled(); }
  int FreeSlots() const override { return kFreeSlots; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace modules::stacking
