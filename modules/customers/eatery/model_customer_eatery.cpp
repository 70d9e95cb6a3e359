/*
 * Holds the visit's data for one pooled eatery customer and carries out what its states ask for.
 * Init fills in a customer fresh from the pool and starts the state machine; from then on OnUpdate
 * asks the current state for a point each frame and has the walker move toward it. The states call
 * back into AddToCart, ShowSigns and finally Unload, which empties the cart and returns the
 * customer to its pool. The same object serves many visits, so whatever a visit changes has to be
 * reset in Init or on disable.
 */
#include "modules/customers/eatery/model_customer_eatery.h"

#include <memory>

#include "core/pooling/pooling_ext.h"
#include "engine/navigation/nav_agent.h"
#include "engine/world/world_random.h"
#include "modules/conveyor/products/model_stackable_upgradeable.h"
#include "modules/customers/eatery/customer_eatery_spawn_point.h"
#include "modules/customers/eatery/s_customer_eatery_states.h"
#include "modules/customers/goods_definition.h"
#include "modules/customers/model_customer_stack.h"
#include "modules/navigation/target_walker.h"
#include "modules/stacking/stackables/model_stackable.h"

namespace modules::customers::eatery {

ModelCustomerEatery::ModelCustomerEatery() = default;
ModelCustomerEatery::~ModelCustomerEatery() = default;

const core::mvvm::PropertyTable& ModelCustomerEatery::Table() {
  // Built once, on the first call, and shared by all customers, since it holds member pointers and
  // not values.
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table())
          .Add("Skin", &ModelCustomerEatery::Skin)
          .Add("BubbleVisible", &ModelCustomerEatery::BubbleVisible)
          .Add("OrderIcon", &ModelCustomerEatery::OrderIcon)
          .Add("OrderLabel", &ModelCustomerEatery::OrderLabel)
          .Add("OrderVisible", &ModelCustomerEatery::OrderVisible)
          .Add("NoSeatVisible", &ModelCustomerEatery::NoSeatVisible)
          .Add("ExitVisible", &ModelCustomerEatery::ExitVisible)
          .Add("CheckoutVisible", &ModelCustomerEatery::CheckoutVisible)
          .Add("IsSitting", &ModelCustomerEatery::IsSitting)
          .Add("Pick", &ModelCustomerEatery::Pick)
          .Add("Speed", &ModelCustomerEatery::Speed);
  return table;
}

engine::NavAgent* ModelCustomerEatery::Agent() {
  return ResolveComponent<engine::NavAgent>(false);
}

bool ModelCustomerEatery::IsHolding() const {
  const ModelCustomerStack* cart = stack.Get();
  // A customer without a cart counts as holding nothing.
  return cart != nullptr && cart->IsHolding.Value();
}

bool ModelCustomerEatery::Arrived(const engine::Vec3& point) {
  return engine::NavAgent::Reached(Agent(), Tf().Position(), point);
}

void ModelCustomerEatery::ShowSigns(bool bubble, bool order, bool noSeat, bool exit,
                                    bool checkout) {
  // All five are written, so a sign left on by the previous state goes off without that state
  // having to clear it.
  BubbleVisible.SetValue(bubble);
  OrderVisible.SetValue(order);
  NoSeatVisible.SetValue(noSeat);
  ExitVisible.SetValue(exit);
  CheckoutVisible.SetValue(checkout);
}

void ModelCustomerEatery::Init(const engine::Handle<engine::Template>& prefab,
                               CustomerEaterySpawnPoint& eaterySpawnPoint, GoodsDefinition& order,
                               int demand) {
  Prefab = prefab;
  SpawnPoint = engine::Handle<CustomerEaterySpawnPoint>(&eaterySpawnPoint);
  Order = engine::Handle<GoodsDefinition>(&order);
  Demand = demand;
  OrderLabel.SetValue(std::to_string(Demand));
  ShowSigns(false, false, false, false, false);
  // A reused customer may still carry values of its last visit, so these are reset along with the
  // signs and the bill.
  IsSitting.SetValue(false);
  Skin.SetValue(engine::GlobalRandom().Range(0, skinAmount));
  CheckSum = 0;

  const engine::Transform& door = eaterySpawnPoint.OwnerTf();
  Tf().SetPosition(door.Position());
  // The agent is moved along with the transform, so that both start the visit at the door.
  if (engine::NavAgent* agent = Agent()) agent->Warp(door.Position());
  Tf().SetRotation(door.Rotation());
  // Comes last: the first state reads Demand on entry, and the ones after it read Order, CheckSum
  // and SpawnPoint.
  Fsm.InitWith<SCustomerEateryStep>(*this);
}

void ModelCustomerEatery::AddToCart(conveyor::ModelStackableUpgradeable& product) {
  ModelCustomerStack* cart = stack.Get();
  // A customer without room for the item sends it home rather than drop it on the floor.
  if (cart == nullptr || !cart->Append(product)) product.Remove();
  // Demand and bill move on whether or not the cart had room, so a full cart cannot hold the order
  // open. With Demand 2 and items costing 5 and 7, the second call leaves Demand 0, CheckSum 12
  // and the order sign off.
  --Demand;
  OrderLabel.SetValue(std::to_string(Demand));
  // Nothing more wanted: the bubble goes rather than count down to nought.
  if (Demand <= 0) OrderVisible.SetValue(false);
  CheckSum += product.Cost();
  Pick.Emit();
}

void ModelCustomerEatery::Unload() {
  if (ModelCustomerStack* cart = stack.Get()) {
    // The lowest item of the top item's kind goes first, kind after kind. Items still in
    // flight cannot be taken here; they have landed by the time a customer walks out.
    while (!cart->Empty()) {
      const stacking::ModelStackable* top = cart->Peek();
      if (top == nullptr) break;
      const engine::Handle<stacking::StackableDefinition> kinds[] = {top->Definition()};
      stacking::ModelStackable* item = cart->ExtractAny(kinds);
      // Without this way out, an item that cannot be extracted would keep the cart from being
      // empty and the loop would not end.
      if (item == nullptr) break;
      item->Remove();
    }
    // Nothing may stay in a cart that goes back to the pool.
    if (cart->Count() > 0) cart->ClearStack();
  }
  // Prefab is the template the spawner drew this customer with, so the customer returns under the
  // same one.
  core::pooling::PoolingExt::RemovePoolable(Prefab, engine::Handle<ModelCustomerEatery>(this));
}

void ModelCustomerEatery::OnUpdate() {
  const auto target = [this] {
    // Before Init has started the machine there is no state to ask, so the customer's own position
    // is the target and it stands still.
    if (!Fsm.Initialized()) return Tf().Position();
    lastTarget_ = Fsm.State().GetTarget();
    return lastTarget_;
  };
  navigation::TargetWalker::Step(Agent(), Tf(), Speed, target);
}

std::string_view ModelCustomerEatery::StateName() const {
  return Fsm.Initialized() ? Fsm.State().Name() : "none";
}

void ModelCustomerEatery::OnEnable() {
  MarkerEntity::OnEnable();
  // The cast picks the ICustomerStatus base; OnDisable builds its handle the same way, so the
  // removal matches this entry.
  ICustomerStatus::Set().Add(engine::Handle<ICustomerStatus>(static_cast<ICustomerStatus*>(this)));
}

void ModelCustomerEatery::OnDisable() {
  // A customer back in the pool keeps no pending step of its last visit.
  StopAllTasks();
  MarkerEntity::OnDisable();
  ICustomerStatus::Set().Remove(
      engine::Handle<ICustomerStatus>(static_cast<ICustomerStatus*>(this)));
}

}  // namespace modules::customers::eatery
