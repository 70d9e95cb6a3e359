#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/dependency_management/entity_set.h"
#include "core/dependency_management/single_container.h"
#include "core/mvvm/property_table.h"
#include "engine/math/vec.h"
#include "engine/objects/tracked.h"
#include "engine/objects/transform.h"
#include "modules/customers/a_cashbox.h"
#include "modules/customers/customer_tally.h"

namespace modules::looting {
class ModelLootableBatch;
}
namespace modules::stacking {
class ModelStackableBatch;
}

namespace modules::customers::caffe {

class ModelCustomerCaffe;

// The cafe's counter: customers queue along the line, take their order from the counter's
// pile, are served by the cashier (or the character) and pay into the till's money pile.
class ModelCashboxCaffe : public ACashbox, public ICustomerTally {
 public:
  // Configuration (the cashier's fields are the base's).
  engine::Handle<stacking::ModelStackableBatch> batch;  // the counter's goods
  int capacity = 0;                                     // set as the pile's capacity
  engine::Handle<looting::ModelLootableBatch> batchLootable;

  static core::dependency_management::SingleContainer<ModelCashboxCaffe>& Container();
  static core::dependency_management::EntitySet<ModelCashboxCaffe>& Set();

  const std::vector<engine::Handle<ModelCustomerCaffe>>& CustomerQueue() const { return queue_; }
  int IndexOf(const ModelCustomerCaffe& customer) const;

  // A newcomer's place starts at the far end of the line.
  void Enqueue(ModelCustomerCaffe& customer);
  // Only the customer at the front may leave, and only itself.
  bool Dequeue(ModelCustomerCaffe& customer);
  // Moves the customer's place along the line and returns where it is.
  engine::Vec3 GetQueuePoint(ModelCustomerCaffe& customer) const;
  engine::Vec3 GetLookDirection(const ModelCustomerCaffe& customer) const;
  bool CanService(const ModelCustomerCaffe& customer) const;
  // One frame of service with `serviceTime` accumulated: true once the cooldown is reached.
  bool RunService(float serviceTime);
  // Customers who paid here since the scene began.
  int Served() const override { return paid_; }
  void Pay(const engine::Transform& source, int amount);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void DropDead();
  // Writes each member's slot in queue_ into it, after members left.
  void Renumber();
  // Whether a member died without leaving, which makes slots differ from places: looked
  // at again once the frame or the number of objects in the world has changed.
  bool AnyDead() const;
  // The member just ahead of the one at `place` (> 0), skipping any that died.
  const ModelCustomerCaffe* Ahead(int place) const;

  std::vector<engine::Handle<ModelCustomerCaffe>> queue_;
  mutable std::int64_t deadCheckedFrame_ = -1;
  mutable std::size_t deadCheckedObjects_ = 0;
  mutable bool anyDead_ = false;
  int paid_ = 0;
};

}  // namespace modules::customers::caffe
