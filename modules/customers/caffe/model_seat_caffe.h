#pragma once

#include "core/dependency_management/marker_entity.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/objects/game_object.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "modules/customers/caffe/i_customer_caffe.h"
#include "modules/customers/i_seat.h"

namespace modules::looting {
class ModelLootableBatch;
}
namespace modules::stacking {
class ModelStackableBatch;
}

namespace modules::customers::caffe {

// A cafe table place: a customer is assigned, eats there, leaves tips and one piece of
// garbage, and the place stays locked until the garbage has been taken away.
class ModelSeatCaffe : public core::dependency_management::MarkerEntity<ModelSeatCaffe>,
                       public ISeat {
 public:
  // Configuration.
  float timeToEat = 2.0f;  // seconds per item eaten
  engine::Handle<looting::ModelLootableBatch> tipsBatch;
  engine::Handle<stacking::ModelStackableBatch> garbageBatch;
  engine::Handle<engine::GameObject> anchor;  // where the customer sits; this object when unset

  core::mvvm::ObservableData<bool> IsDirty{false};
  engine::Handle<ICustomerCaffe> Customer;

  // Assigned to a customer, or dirty.
  bool Locked() const { return Customer.Alive() || IsDirty.Value(); }
  void Lock(ICustomerCaffe& customer);
  // The customer gets up: `amount` of tips and one piece of garbage stay on the table.
  void Leave(int amount);

  engine::Transform& Anchor() override;
  bool Dirty() const override { return IsDirty.Value(); }
  stacking::ModelStackable* PopGarbage() override;

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::Subscription garbageWatch_;
};

}  // namespace modules::customers::caffe
