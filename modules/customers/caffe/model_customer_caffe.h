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

namespace modules::stacking {
class ModelStackable;
}

namespace modules::customers {
class ModelCustomerStack;
}

namespace modules::customers::caffe {

class CustomerCaffeSpawnPoint;
class ModelCashboxCaffe;
class SCustomerCaffeAbstract;

// A cafe customer: queues at the counter, takes its order into its cart, pays, finds a
// clean table, eats, leaves tips and garbage, and walks back out to its pool. Every frame
// its state names the point to walk to.
class ModelCustomerCaffe : public core::dependency_management::MarkerEntity<ModelCustomerCaffe>,
                           public ICustomerCaffe,
                           public ICustomerStatus,
                           public navigation::IQueueable {
 public:
  ModelCustomerCaffe();
  ~ModelCustomerCaffe() override;

  // Configuration.
  int skinAmount = 5;
  engine::Handle<ModelCustomerStack> stack;  // the cart

  // Runtime.
  engine::Handle<CustomerCaffeSpawnPoint> SpawnPoint;
  engine::Handle<engine::Template> Prefab;
  int OrderAmount = 0;
  int CheckSum = 0;
  float QueueOffset = 0.0f;
  // Its slot in its till's line, which the till keeps: the till finds it there at once.
  std::size_t QueueSlot = 0;
  core::state_machine::FSM<ModelCustomerCaffe, SCustomerCaffeAbstract> Fsm;

  core::mvvm::ObservableData<float> Speed{0.0f};
  core::mvvm::ObservableData<int> Skin{0};
  core::mvvm::ObservableData<int> CartAmount{0};
  core::mvvm::ObservableData<bool> BubbleVisible{false};
  core::mvvm::ObservableData<engine::Sprite> OrderIcon;
  core::mvvm::ObservableData<std::string> OrderLabel;
  core::mvvm::ObservableData<bool> OrderVisible{false};
  core::mvvm::ObservableData<bool> NoSeatVisible{false};
  core::mvvm::ObservableData<bool> ExitVisible{false};
  core::mvvm::ObservableData<bool> IsBlocking{false};
  core::mvvm::ObservableData<bool> IsSitting{false};
  core::mvvm::ObservableCommand<> Pick;

  static core::dependency_management::EntitySet<ModelCustomerCaffe>& Set() {
    return MarkerEntity::Set();
  }

  engine::Transform& Tf() const override { return OwnerTf(); }
  std::string_view StateName() const override;
  engine::NavAgent* Agent() override;
  bool IsHolding() const;
  ModelCashboxCaffe* Cashbox() const;
  ModelCustomerStack* Cart() const { return stack.Get(); }
  // The point the current state asked for on the last frame.
  const engine::Vec3& LastTarget() const { return lastTarget_; }

  void Init(const engine::Handle<engine::Template>& prefab, CustomerCaffeSpawnPoint& spawnPoint,
            int amount);
  void InitializeAgent(const engine::Vec3& pos, const engine::Quat& rot);
  void AddToCart(stacking::ModelStackable& item);
  // Back to the pool of its template.
  void Unload();

  // Got to `point` as its agent stops there (within the stopping distance, on the floor).
  bool Arrived(const engine::Vec3& point);

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  engine::Vec3 lastTarget_{0.0f};
};

}  // namespace modules::customers::caffe
