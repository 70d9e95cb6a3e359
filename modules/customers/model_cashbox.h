#pragma once

#include <vector>

#include "core/dependency_management/single_container.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/property_table.h"
#include "engine/math/vec.h"
#include "engine/objects/tracked.h"
#include "engine/objects/transform.h"
#include "modules/customers/a_cashbox.h"
#include "modules/customers/customer_tally.h"
#include "modules/navigation/i_queueable.h"

namespace modules::looting {
class ModelLootableBatch;
}

namespace modules::customers {

// The checkout counter of the store, eatery and food-conveyor venues: customers queue on
// the line, the one at the front is served once the service time has passed, and pays
// into the money pile.
class ModelCashbox : public ACashbox, public ICustomerTally {
 public:
  // Configuration (the cashier's fields are the base's).
  engine::Handle<looting::ModelLootableBatch> batch;

  // A service ended while the character stood at the serving spot.
  core::mvvm::ObservableCommand<> PlayerCheckout;

  static core::dependency_management::SingleContainer<ModelCashbox>& Container();

  const std::vector<engine::Handle<navigation::IQueueable>>& CustomerQueue() const {
    return queue_;
  }
  // The member's place in the queue, front 0; -1 when it is not queued.
  int IndexOf(const navigation::IQueueable& customer) const;

  void Enqueue(navigation::IQueueable& customer);
  // Only the member at the front may leave, and only itself.
  bool Dequeue(navigation::IQueueable& customer);
  bool CanService(const navigation::IQueueable& customer) const { return IndexOf(customer) <= 0; }
  engine::Vec3 GetQueuePoint(const navigation::IQueueable& customer) const;
  engine::Vec3 GetLookDirection(const navigation::IQueueable& customer) const;
  // One frame of service with `serviceTime` accumulated: true once it is strictly past
  // the cooldown and someone serves.
  bool RunService(float serviceTime);
  void Pay(const engine::Transform& source, int amount);
  // Customers who paid here since the scene began.
  int Served() const override { return paid_; }

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  std::vector<engine::Handle<navigation::IQueueable>> queue_;
  int paid_ = 0;
};

}  // namespace modules::customers
