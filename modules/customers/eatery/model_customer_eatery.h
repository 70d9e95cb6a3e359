#pragma once

#include <string>

#include "core/dependency_management/marker_entity.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "core/state_machine/fsm.h"
#include "engine/math/vec.h"
#include "engine/objects/template.h"
#include "engine/objects/tracked.h"
#include "engine/presentation/sprite.h"
#include "modules/customers/caffe/i_customer_caffe.h"
#include "modules/customers/customer_status.h"
#include "modules/navigation/i_queueable.h"

namespace modules::conveyor {
class ModelStackableUpgradeable;
}

namespace modules::customers {
class GoodsDefinition;
class ModelCustomerStack;
}  // namespace modules::customers

namespace modules::customers::eatery {

class CustomerEaterySpawnPoint;
class SCustomerEateryAbstract;

// An eatery customer: wants one kind of goods, takes its items at the last pick-up counter
// that offers the kind, pays at the till, eats at a clean cafe table and walks back out to
// its pool. Every frame its state names the point to walk to.
class ModelCustomerEatery : public core::dependency_management::MarkerEntity<ModelCustomerEatery>,
                            public caffe::ICustomerCaffe,
                            public ICustomerStatus,
                            public navigation::IQueueable {
 public:
  ModelCustomerEatery();
  ~ModelCustomerEatery() override;

  // Configuration.
  int skinAmount = 5;
  engine::Handle<ModelCustomerStack> stack;  // the cart

  // Runtime.
  engine::Handle<engine::Template> Prefab;
  engine::Handle<CustomerEaterySpawnPoint> SpawnPoint;
  engine::Handle<GoodsDefinition> Order;  // the kind it wants
  int CheckSum = 0;                       // the bill
  int Demand = 0;                         // items still to collect
  core::state_machine::FSM<ModelCustomerEatery, SCustomerEateryAbstract> Fsm;

  core::mvvm::ObservableData<int> Skin{0};
  core::mvvm::ObservableData<bool> BubbleVisible{false};
  core::mvvm::ObservableData<engine::Sprite> OrderIcon;
  core::mvvm::ObservableData<std::string> OrderLabel;  // how many are still wanted
  core::mvvm::ObservableData<bool> OrderVisible{false};
  core::mvvm::ObservableData<bool> NoSeatVisible{false};
  core::mvvm::ObservableData<bool> ExitVisible{false};
  core::mvvm::ObservableData<bool> CheckoutVisible{false};
  core::mvvm::ObservableData<bool> IsSitting{false};
  core::mvvm::ObservableCommand<> Pick;
  core::mvvm::ObservableData<float> Speed{0.0f};

  static core::dependency_management::EntitySet<ModelCustomerEatery>& Set() {
    return MarkerEntity::Set();
  }

  engine::Transform& Tf() const override { return OwnerTf(); }
  std::string_view StateName() const override;
  engine::NavAgent* Agent() override;
  bool IsHolding() const;
  ModelCustomerStack* Cart() const { return stack.Get(); }
  // The point the current state asked for on the last frame.
  const engine::Vec3& LastTarget() const { return lastTarget_; }

  void Init(const engine::Handle<engine::Template>& prefab,
            CustomerEaterySpawnPoint& eaterySpawnPoint, GoodsDefinition& order, int demand);
  void AddToCart(conveyor::ModelStackableUpgradeable& product);
  // Every item still in the cart back to its pool, then the customer back to its own.
  void Unload();

  // Got to `point` as its agent stops there (within the stopping distance, on the floor).
  bool Arrived(const engine::Vec3& point);
  // Sets the five signs at once.
  void ShowSigns(bool bubble, bool order, bool noSeat, bool exit, bool checkout);

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnUpdate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Vec3 lastTarget_{0.0f};
};

}  // namespace modules::customers::eatery
