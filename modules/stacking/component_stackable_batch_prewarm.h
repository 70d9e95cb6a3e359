#pragma once

#include "core/mvvm/kel_behaviour.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"

namespace modules::stacking {

class ModelStackableBatch;

// Pre-fills a random share of a pile while a level is being prepared, so the venue looks
// busy when the player first sees it.
class ComponentStackableBatchPrewarm : public core::mvvm::KelBehaviour {
 public:
  // Configuration.
  engine::Handle<ModelStackableBatch> batch;
  float percent = 0.5f;

  // Fills the pile to a random amount in [percent of its capacity, its capacity).
  void OnPrewarm();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription prewarm_;
};

}  // namespace modules::stacking
