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

namespace modules::customers::caffe {

class ModelCustomerCaffe;

// Brings cafe customers in: once its node is bought, while fewer customers are about than
// the seats allow, each time the timer runs out.
class ServiceCustomerCaffeSpawner : public core::mvvm::KelBehaviour, public ICustomerTally {
 public:
  // Configuration.
  int minCustomers = 2;
  float addCustomersMultiplier = 0.5f;
  std::vector<core::utils::IntRange> demandBySeats;  // order size by enabled seat count
  CustomerSpawnTimer timer;
  engine::Handle<engine::Template> prefab;  // its root carries a ModelCustomerCaffe
  engine::Handle<progression::ProgressionNode> spawnAfterBuy;

  static core::dependency_management::SingleContainer<ServiceCustomerCaffeSpawner>& Container();

  // The live-customer cap for `seats` enabled seats.
  int Cap(int seats) const;
  // Customers sent in since the scene began.
  int Spawned() const override { return spawned_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  void Spawn(int seats);

  bool warnedNoDemand_ = false;
  int spawned_ = 0;
};

}  // namespace modules::customers::caffe
