#pragma once

#include <vector>

#include "core/dependency_management/single_container.h"
#include "core/mvvm/kel_behaviour.h"
#include "core/utils/int_range.h"
#include "engine/objects/template.h"
#include "engine/objects/tracked.h"
#include "modules/customers/customer_spawn_timer.h"
#include "modules/customers/customer_tally.h"
#include "modules/progression/nodes/progression_node.h"

namespace modules::customers {
class GoodsDefinition;
}

namespace modules::customers::eatery {

// Brings eatery customers in once the till is bought: each wants one of the kinds unlocked
// so far, as many items as the seats call for, and more may be about at once for every
// open showcase.
class ServiceCustomerEaterySpawner : public core::mvvm::KelBehaviour, public ICustomerTally {
 public:
  // Configuration.
  int minCustomers = 2;
  float addCustomersMultiplier = 0.5f;
  std::vector<core::utils::IntRange> demandBySeats;  // order size by enabled seat count
  CustomerSpawnTimer timer;
  engine::Handle<engine::Template> prefab;  // its root carries a ModelCustomerEatery
  engine::Handle<progression::ProgressionNode> cashbox;
  std::vector<engine::Handle<GoodsDefinition>> orderVariants;

  static core::dependency_management::SingleContainer<ServiceCustomerEaterySpawner>& Container();

  // The live-customer cap with `openShowcases` open.
  int Cap(int openShowcases) const;
  int Spawned() const override { return spawned_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  void Spawn();

  bool warnedNoDemand_ = false;
  int spawned_ = 0;
};

}  // namespace modules::customers::eatery
