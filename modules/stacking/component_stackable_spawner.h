#pragma once

#include "core/mvvm/kel_behaviour.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "modules/progression/nodes/progression_table.h"

namespace modules::stacking {

class ModelStackableBatch;

// Gives a pile the capacity of its node's level and tops it up by every increase of that
// capacity. Items taken away are not replaced.
class ComponentStackableSpawner : public core::mvvm::KelBehaviour {
 public:
  // Configuration.
  progression::ProgressionTable<int> channelInitialAmount;
  engine::Handle<ModelStackableBatch> batch;

  // How many items it has made so far.
  int Spawned() const { return _spawned; }

  void OnLevel(int level);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  int _spawned = 0;
  engine::Subscription level_;
};

}  // namespace modules::stacking
