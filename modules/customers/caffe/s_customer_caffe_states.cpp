/*
 * Takes a cafe customer through its visit: Checkout, WaitSeat, WalkToSeat, Eat and Exit. The
 * customer calls GetTarget on its current state, which does that frame's work and returns the
 * point to walk to. ChangeState ends the state that calls it, so after it the methods use just
 * locals and the customer, which outlives its states. A seat's handle is passed from state to
 * state, and a seat that vanishes leads to Exit.
 */
#include "modules/customers/caffe/s_customer_caffe_states.h"

#include <glm/glm.hpp>

#include "engine/math/math_util.h"
#include "engine/navigation/nav_agent.h"
#include "engine/world/world.h"
#include "modules/customers/caffe/customer_caffe_spawn_point.h"
#include "modules/customers/caffe/model_cashbox_caffe.h"
#include "modules/customers/caffe/model_customer_caffe.h"
#include "modules/customers/caffe/model_seat_caffe.h"
#include "modules/customers/caffe/seat_meal.h"
#include "modules/customers/model_customer_stack.h"
#include "modules/stacking/stackables/model_stackable.h"
#include "modules/stacking/stackables/model_stackable_batch.h"

namespace modules::customers::caffe {

namespace {

float DeltaTime(const ModelCustomerCaffe& customer) {
  return customer.GetWorld().Time().deltaTime;
}

}  // namespace

engine::Vec3 SCustomerCaffeAbstract::GetTarget() {
  return Subject().Tf().Position();
}

// --- Checkout ---

ModelCashboxCaffe* SCustomerCaffeCheckout::Till() {
  // Called on entry and again in GetTarget. The remembered till_ makes the customer join a given
  // counter once, not every frame.
  ModelCashboxCaffe* box = Subject().Cashbox();
  // A counter rebuilt knows nobody of the old one's line: join the new one at its back.
  if (box != nullptr && box != till_.Get()) {
    box->Enqueue(Subject());
    till_ = engine::Handle<ModelCashboxCaffe>(box);
  }
  return box;
}

void SCustomerCaffeCheckout::Enter() {
  Till();
}

engine::Vec3 SCustomerCaffeCheckout::GetTarget() {
  ModelCustomerCaffe& customer = Subject();
  ModelCashboxCaffe* box = Till();
  // Without a counter the customer stands still and asks again next time.
  if (box == nullptr) return customer.Tf().Position();
  // Asked for even while paying, because the call also updates QueueOffset, from which the
  // customer behind takes its own.
  const engine::Vec3 place = box->GetQueuePoint(customer);
  const float dt = DeltaTime(customer);

  if (customer.OrderAmount <= 0) {
    // Only the front of the line is served, even an order that was complete from the start.
    if (box->IndexOf(customer) > 0) return place;
    Progress += dt;
    if (box->RunService(Progress)) {
      box->Pay(customer.Tf(), customer.CheckSum);
      // The customer has paid but is still in line: WaitSeat takes it out once a seat is free, so
      // until then nobody behind moves to the front.
      ChangeState<SCustomerCaffeWaitSeat>();  // this state is gone from here on
    }
    return place;
  }

  if (glm::length(customer.Tf().Position() - place) < 1.0f) {
    const engine::Quat facing = engine::QuatLookRotation(box->GetLookDirection(customer));
    // Turns by a share of what remains: at a dt of 0.02 that is 2% of the angle left, so the turn
    // slows as it nears the till.
    customer.Tf().SetRotation(engine::Slerp(customer.Tf().Rotation(), facing, dt));
  }
  stacking::ModelStackableBatch* pile = box->batch.Get();
  if (pile != nullptr && box->CanService(customer) && customer.Arrived(place) &&
      pile->Amount.Value() >= 1) {
    // Takes at most one item per call, so an order of 3 needs at least three frames; payment
    // starts on the call after the last item.
    if (stacking::ModelStackable* item = pile->Pop()) customer.AddToCart(*item);
  }
  return place;
}

// --- WaitSeat ---

void SCustomerCaffeWaitSeat::Enter() {
  // Hidden until GetTarget has looked for a seat, so a customer who finds one at once shows no
  // complaint.
  Subject().BubbleVisible.SetValue(false);
}

void SCustomerCaffeWaitSeat::Exit() {
  Subject().BubbleVisible.SetValue(false);
}

engine::Vec3 SCustomerCaffeWaitSeat::GetTarget() {
  ModelCustomerCaffe& customer = Subject();
  const engine::Vec3 here = customer.Tf().Position();
  for (const engine::Handle<ModelSeatCaffe>& handle : ModelSeatCaffe::Set().List()) {
    ModelSeatCaffe* seat = handle.Get();
    // The first free seat in the set's order is taken, however far away it is.
    if (seat == nullptr || seat->Locked()) continue;
    if (ModelCashboxCaffe* box = customer.Cashbox()) box->Dequeue(customer);
    // Locked before the customer sets off, so that the next one to look passes this seat over.
    seat->Lock(customer);
    ChangeState<SCustomerCaffeWalkToSeat>(handle);
    // Must leave the loop here, or the customer would lock further seats.
    return here;
  }
  customer.BubbleVisible.SetValue(true);
  customer.OrderVisible.SetValue(false);
  customer.NoSeatVisible.SetValue(true);
  customer.ExitVisible.SetValue(false);
  return here;
}

// --- WalkToSeat ---

engine::Vec3 SCustomerCaffeWalkToSeat::GetTarget() {
  ModelCustomerCaffe& customer = Subject();
  ModelSeatCaffe* seat = Seat.Get();
  // A table that vanished sends the customer home rather than leave it standing for good.
  if (seat == nullptr) {
    ChangeState<SCustomerCaffeExit>();
    return customer.Tf().Position();
  }
  const engine::Vec3 anchor = seat->Anchor().Position();
  if (customer.Arrived(anchor)) ChangeState<SCustomerCaffeEat>(Seat);
  return anchor;
}

// --- Eat ---

SCustomerCaffeEat::SCustomerCaffeEat(engine::Handle<ModelSeatCaffe> seat) : Seat(std::move(seat)) {
  // If the seat is already gone, EatTime keeps its default, and GetTarget then sends the customer
  // to the exit.
  if (const ModelSeatCaffe* place = Seat.Get()) EatTime = place->timeToEat;
}

void SCustomerCaffeEat::Enter() {
  // Taken on entry, while the cart still holds the whole order, because the meal uses it up.
  if (const ModelCustomerStack* cart = Subject().Cart()) tips_ = cart->TotalTips();
}

engine::Vec3 SCustomerCaffeEat::GetTarget() {
  ModelCustomerCaffe& customer = Subject();
  ModelSeatCaffe* seat = Seat.Get();
  if (seat == nullptr) {
    // No meal runs without a seat, so the sitting flag has to be cleared here before the customer
    // walks off.
    customer.IsSitting.SetValue(false);
    ChangeState<SCustomerCaffeExit>();
    return customer.Tf().Position();
  }
  const engine::Vec3 place = seat->Anchor().Position();
  // A true result means the meal is over and the customer can go.
  if (EatAtSeat(*seat, customer.Tf(), customer.IsSitting, customer.Cart(), EatTime, tips_,
                DeltaTime(customer))) {
    ChangeState<SCustomerCaffeExit>();
  }
  return place;
}

// --- Exit ---

void SCustomerCaffeExit::Enter() {
  ModelCustomerCaffe& customer = Subject();
  customer.BubbleVisible.SetValue(true);
  customer.OrderVisible.SetValue(false);
  customer.NoSeatVisible.SetValue(false);
  customer.ExitVisible.SetValue(true);
}

engine::Vec3 SCustomerCaffeExit::GetTarget() {
  ModelCustomerCaffe& customer = Subject();
  const CustomerCaffeSpawnPoint* door = customer.SpawnPoint.Get();
  const engine::Vec3 exit = door != nullptr ? door->OwnerTf().Position() : customer.Tf().Position();
  // With its door gone, the customer is unloaded on the spot. The exit point was copied before, so
  // it can still be returned after the customer is back in its pool.
  if (door == nullptr || customer.Arrived(exit)) customer.Unload();
  return exit;
}

}  // namespace modules::customers::caffe
