/*
 * Prepares a pooled customer for a visit, walks it about and returns it to its pool. Init resets
 * what the last visit left, puts the customer at its door and starts the Checkout state. From then
 * on OnUpdate gives the walker a callable that runs the current state's GetTarget, and the states
 * call back into AddToCart, Arrived and Unload. The counter is looked up on demand and may be
 * missing, so callers of Cashbox must check for null.
 */
#include "modules/customers/caffe/model_customer_caffe.h"

#include <fmt/format.h>

#include <memory>

#include "core/pooling/pooling_ext.h"
#include "engine/navigation/nav_agent.h"
#include "engine/world/world.h"
#include "engine/world/world_random.h"
#include "modules/customers/caffe/customer_caffe_spawn_point.h"
#include "modules/customers/caffe/model_cashbox_caffe.h"
#include "modules/customers/caffe/s_customer_caffe_states.h"
#include "modules/customers/model_customer_stack.h"
#include "modules/navigation/target_walker.h"
#include "modules/stacking/stackables/i_priced.h"
#include "modules/stacking/stackables/model_stackable.h"
#include "modules/stacking/stackables/model_stackable_batch.h"
#include "modules/stacking/stackables/stackable_definition.h"

namespace modules::customers::caffe {

// Defined here, where the states' header is included, because the class's own header just
// forward-declares the state type that Fsm is built on.
ModelCustomerCaffe::ModelCustomerCaffe() = default;
ModelCustomerCaffe::~ModelCustomerCaffe() = default;

const core::mvvm::PropertyTable& ModelCustomerCaffe::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table())
          .Add("Speed", &ModelCustomerCaffe::Speed)
          .Add("Skin", &ModelCustomerCaffe::Skin)
          .Add("CartAmount", &ModelCustomerCaffe::CartAmount)
          .Add("BubbleVisible", &ModelCustomerCaffe::BubbleVisible)
          .Add("OrderIcon", &ModelCustomerCaffe::OrderIcon)
          .Add("OrderLabel", &ModelCustomerCaffe::OrderLabel)
          .Add("OrderVisible", &ModelCustomerCaffe::OrderVisible)
          .Add("NoSeatVisible", &ModelCustomerCaffe::NoSeatVisible)
          .Add("ExitVisible", &ModelCustomerCaffe::ExitVisible)
          .Add("IsBlocking", &ModelCustomerCaffe::IsBlocking)
          .Add("IsSitting", &ModelCustomerCaffe::IsSitting)
          .Add("Pick", &ModelCustomerCaffe::Pick);
  return table;
}

engine::NavAgent* ModelCustomerCaffe::Agent() {
  return ResolveComponent<engine::NavAgent>(false);
}

std::string_view ModelCustomerCaffe::StateName() const {
  // Before Init has run there is no state to ask for a name.
  return Fsm.Initialized() ? Fsm.State().Name() : "none";
}

void ModelCustomerCaffe::OnEnable() {
  MarkerEntity::OnEnable();
  // The cast picks the ICustomerStatus part of an object with several bases. OnDisable uses the
  // same cast, so that it removes the same handle that was added.
  ICustomerStatus::Set().Add(engine::Handle<ICustomerStatus>(static_cast<ICustomerStatus*>(this)));
}

void ModelCustomerCaffe::OnDisable() {
  MarkerEntity::OnDisable();
  ICustomerStatus::Set().Remove(
      engine::Handle<ICustomerStatus>(static_cast<ICustomerStatus*>(this)));
}

bool ModelCustomerCaffe::IsHolding() const {
  const ModelCustomerStack* cart = stack.Get();
  return cart != nullptr && cart->IsHolding.Value();
}

ModelCashboxCaffe* ModelCustomerCaffe::Cashbox() const {
  return ModelCashboxCaffe::Container().Resolve(true).Get();
}

bool ModelCustomerCaffe::Arrived(const engine::Vec3& point) {
  return engine::NavAgent::Reached(Agent(), Tf().Position(), point);
}

void ModelCustomerCaffe::Init(const engine::Handle<engine::Template>& prefab,
                              CustomerCaffeSpawnPoint& spawnPoint, int amount) {
  // Unload needs this template to find the pool the customer goes back to.
  Prefab = prefab;
  SpawnPoint = engine::Handle<CustomerCaffeSpawnPoint>(&spawnPoint);
  OrderAmount = amount;
  CheckSum = 0;
  // Reset before the state machine starts, because joining the line in Checkout sets the offset to
  // the line's length.
  QueueOffset = 0.0f;

  BubbleVisible.SetValue(true);
  OrderVisible.SetValue(true);
  NoSeatVisible.SetValue(false);
  ExitVisible.SetValue(false);
  IsSitting.SetValue(false);
  IsBlocking.SetValue(false);
  Skin.SetValue(engine::GlobalRandom().Range(0, skinAmount));
  CartAmount.SetValue(0);
  // If the counter, its pile or the goods' definition is missing, the icon stays as it was.
  if (const ModelCashboxCaffe* box = Cashbox()) {
    if (const stacking::ModelStackableBatch* pile = box->batch.Get()) {
      if (const stacking::StackableDefinition* goods = pile->definition.Get()) {
        OrderIcon.SetValue(goods->icon);
      }
    }
  }
  OrderLabel.SetValue(fmt::format("{}", OrderAmount));

  const engine::Transform& door = spawnPoint.OwnerTf();
  InitializeAgent(door.Position(), door.Rotation());
  // Comes last: Checkout joins the line on entry and works with the order and the position set
  // above.
  Fsm.InitWith<SCustomerCaffeCheckout>(*this);
}

void ModelCustomerCaffe::InitializeAgent(const engine::Vec3& pos, const engine::Quat& rot) {
  Tf().SetPosition(pos);
  // The agent is moved along with the transform, so that both start the visit at the door.
  if (engine::NavAgent* agent = Agent()) agent->Warp(pos);
  Tf().SetRotation(rot);
}

void ModelCustomerCaffe::AddToCart(stacking::ModelStackable& item) {
  ModelCustomerStack* cart = stack.Get();
  // A customer without room for the item sends it home rather than drop it on the floor.
  if (cart == nullptr || !cart->Append(item)) item.Remove();
  // Counts even for an item that found no room; otherwise a customer without a cart would never
  // complete its order.
  --OrderAmount;
  if (const auto* product = dynamic_cast<const stacking::IPriced*>(&item)) {
    // Adds up the bill that Checkout later passes to Pay: three items at 5 make 15. An item
    // without a price adds nothing.
    CheckSum += product->Cost();
  }
  CartAmount.SetValue(cart != nullptr ? cart->Count() : 0);
  OrderLabel.SetValue(fmt::format("{}", OrderAmount));
  // The order disappears with its last item, and at 0 Checkout turns from collecting to paying.
  OrderVisible.SetValue(OrderAmount > 0);
  Pick.Emit();
}

void ModelCustomerCaffe::Unload() {
  // The cart is empty by now; whatever is left goes home with the customer.
  if (ModelCustomerStack* cart = stack.Get(); cart != nullptr && cart->Count() > 0) {
    cart->ClearStack();
  }
  // The customer belongs to the pool after this call, so it must stay the last step.
  core::pooling::PoolingExt::RemovePoolable(Prefab, engine::Handle<ModelCustomerCaffe>(this));
}

void ModelCustomerCaffe::OnUpdate() {
  const auto target = [this] {
    // Without a state the customer's own position is the target, so it stays where it is.
    if (!Fsm.Initialized()) return Tf().Position();
    // Kept in the customer rather than the state, since GetTarget may replace the state that gave
    // the answer.
    lastTarget_ = Fsm.State().GetTarget();
    return lastTarget_;
  };
  navigation::TargetWalker::Step(Agent(), Tf(), Speed, target);
}

}  // namespace modules::customers::caffe
