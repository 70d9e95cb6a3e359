/*
 * Drives an eatery visit as a chain of states: Step, Collect, CollectDelay, Step again, Checkout,
 * WaitSeat, WalkToSeat, Eat and Exit. Enter sets signs and joins queues, while GetTarget does the
 * frame's work and returns the point to walk to. A customer with no counter for its goods, a zero
 * bill or a vanished table goes straight to Exit. The counter's queue is left after the delay, the
 * till's only once a table is locked. ChangeState ends the current state, so the code after it
 * uses locals only.
 */
#include "modules/customers/eatery/s_customer_eatery_states.h"

#include <glm/glm.hpp>

#include "engine/math/math_util.h"
#include "engine/world/world.h"
#include "modules/conveyor/products/model_stackable_upgradeable.h"
#include "modules/customers/caffe/model_seat_caffe.h"
#include "modules/customers/caffe/seat_meal.h"
#include "modules/customers/customer_collect_point.h"
#include "modules/customers/eatery/customer_eatery_spawn_point.h"
#include "modules/customers/eatery/model_customer_eatery.h"
#include "modules/customers/goods_definition.h"
#include "modules/customers/model_cashbox.h"
#include "modules/customers/model_customer_stack.h"
#include "modules/stacking/stackables/model_stackable_batch.h"

namespace modules::customers::eatery {

using caffe::ModelSeatCaffe;

namespace {

float EateryDeltaTime(const ModelCustomerEatery& customer) {
  return customer.GetWorld().Time().deltaTime;
}

// Turns the customer a little toward `direction`, as queued customers face the counter.
void EateryTurnToward(ModelCustomerEatery& customer, const engine::Vec3& direction) {
  const engine::Quat facing = engine::QuatLookRotation(direction);
  // The frame time is the share of the remaining turn: at 0.02 s a customer 90 degrees off turns
  // 1.8 degrees, then a little less each frame, so it eases round without snapping.
  customer.Tf().SetRotation(
      engine::Slerp(customer.Tf().Rotation(), facing, EateryDeltaTime(customer)));
}

// Enabled and still in the registry of pick-up counters.
bool Serving(const CustomerCollectPoint* point) {
  return point != nullptr && point->IsActiveAndEnabled();
}

}  // namespace

engine::Vec3 SCustomerEateryAbstract::GetTarget() {
  // States that do not override this, such as the collect delay, hold the customer where it is.
  return Subject().Tf().Position();
}

// --- Step ---

void SCustomerEateryStep::Enter() {
  // Reached at the start of the visit and again after collecting. An order of 0 items goes
  // straight to the till state, which finds a bill of 0 and sends the customer out.
  if (Subject().Demand <= 0) {
    ChangeState<SCustomerEateryCheckout>();
  } else {
    ChangeState<SCustomerEateryCollect>();
  }
}

// --- Collect ---

void SCustomerEateryCollect::Enter() {
  ModelCustomerEatery& customer = Subject();
  const GoodsDefinition* wanted = customer.Order.Get();
  // The loop runs on after a match, so a later counter replaces an earlier one. With no match
  // CollectPoint stays unassigned, and GetTarget sends the customer to the exit.
  for (const engine::Handle<CustomerCollectPoint>& handle : CustomerCollectPoint::Set().List()) {
    const CustomerCollectPoint* point = handle.Get();
    if (point == nullptr || wanted == nullptr) continue;
    const stacking::ModelStackableBatch* pile = point->batch.Get();
    if (pile != nullptr && pile->definition.Get() == wanted) CollectPoint = handle;
  }
  customer.ShowSigns(true, true, false, false, false);
  if (wanted != nullptr) customer.OrderIcon.SetValue(wanted->icon);
  if (CustomerCollectPoint* point = CollectPoint.Get()) point->Enqueue(customer);
}

engine::Vec3 SCustomerEateryCollect::GetTarget() {
  ModelCustomerEatery& customer = Subject();
  // Asks whether a counter was found at all on entry; one that was found but has since gone is
  // handled below by a new search.
  if (!CollectPoint.Assigned()) {
    ChangeState<SCustomerEateryExit>();
    return customer.Tf().Position();
  }
  CustomerCollectPoint* point = CollectPoint.Get();
  if (!Serving(point)) {
    // The counter was taken down (a station rebuilt): look again, at the counters there
    // are now.
    if (point != nullptr) point->Dequeue(customer);
    // Entering the same state anew starts with an empty CollectPoint, so nothing of the old
    // counter is carried over.
    ChangeState<SCustomerEateryCollect>();
    return customer.Tf().Position();
  }
  if (!point->CanService(customer)) {
    const engine::Vec3 place = point->GetQueuePoint(customer);
    if (customer.Arrived(place)) EateryTurnToward(customer, point->GetLookDirection(customer));
    return place;
  }
  conveyor::ModelStackableUpgradeable* item = nullptr;
  // An empty pile is no failure: the customer keeps its place and tries again next frame.
  if (point->TryPop(item)) customer.AddToCart(*item);
  // With Demand 3 this takes at least three frames, and the third item changes the state in that
  // same frame. The counter is handed on because its queue has still to be left.
  if (customer.Demand <= 0) ChangeState<SCustomerEateryCollectDelay>(CollectPoint);
  return customer.Tf().Position();
}

// --- CollectDelay ---

void SCustomerEateryCollectDelay::Enter() {
  Subject().BubbleVisible.SetValue(false);
  task_ = Subject().StartTask(LeaveLater());
}

void SCustomerEateryCollectDelay::Exit() {
  // Stops a wait still pending if the state is left early, so that it cannot change the state
  // later on.
  if (task_ != 0) Subject().StopTask(task_);
}

engine::Task<> SCustomerEateryCollectDelay::LeaveLater() {
  auto delay = engine::WaitSeconds(kDelaySeconds);
  co_await delay;
  // Cleared before the change of state, or Exit would stop the very task that is running here.
  task_ = 0;
  // Done after the wait, so the customer holds its place at the counter for that second.
  if (CustomerCollectPoint* point = CollectPoint.Get()) point->Dequeue(Subject());
  // The state is gone once this returns; nothing of it may be touched after.
  ChangeState<SCustomerEateryStep>();
}

// --- Checkout ---

ModelCashbox* SCustomerEateryCheckout::Till() {
  // Called on entry and again every frame. The first call finds till_ empty and so joins the line;
  // later calls join again only when the till is a different one. With no till the result is null
  // and the customer waits where it stands.
  ModelCashbox* box = ModelCashbox::Container().Resolve(true).Get();
  // A till rebuilt knows nobody of the old one's line: join the new one at its back.
  if (box != nullptr && box != till_.Get()) {
    box->Enqueue(Subject());
    till_ = engine::Handle<ModelCashbox>(box);
  }
  return box;
}

void SCustomerEateryCheckout::Enter() {
  ModelCustomerEatery& customer = Subject();
  if (customer.CheckSum <= 0) {
    // Goods worth nothing are not paid for, nor eaten here.
    ChangeState<SCustomerEateryExit>();
    return;
  }
  customer.ShowSigns(true, false, false, false, true);
  Till();
}

engine::Vec3 SCustomerEateryCheckout::GetTarget() {
  ModelCustomerEatery& customer = Subject();
  ModelCashbox* box = Till();
  if (box == nullptr) return customer.Tf().Position();
  const engine::Vec3 place = box->GetQueuePoint(customer);
  // Turning starts within 1 unit of the place, while the service clock below waits for a full
  // arrival.
  if (glm::length(customer.Tf().Position() - place) < 1.0f) {
    EateryTurnToward(customer, box->GetLookDirection(customer));
  }
  // The service clock runs only while the customer stands at its place.
  if (box->CanService(customer) && customer.Arrived(place)) {
    // Progress belongs to the state, so it builds up over frames and is kept when the customer
    // moves to a rebuilt till.
    Progress += EateryDeltaTime(customer);
    if (box->RunService(Progress)) {
      box->Pay(customer.Tf(), customer.CheckSum);
      // The customer is not taken out of the till's line here; WaitSeat does that.
      ChangeState<SCustomerEateryWaitSeat>();
    }
  }
  return place;
}

// --- WaitSeat ---

void SCustomerEateryWaitSeat::Enter() {
  // Hides the till's bubble. GetTarget brings it back with the no-seat sign only if the search
  // finds no table.
  Subject().BubbleVisible.SetValue(false);
}

void SCustomerEateryWaitSeat::Exit() {
  Subject().BubbleVisible.SetValue(false);
}

engine::Vec3 SCustomerEateryWaitSeat::GetTarget() {
  ModelCustomerEatery& customer = Subject();
  const engine::Vec3 here = customer.Tf().Position();
  for (const engine::Handle<ModelSeatCaffe>& handle : ModelSeatCaffe::Set().List()) {
    ModelSeatCaffe* seat = handle.Get();
    if (seat == nullptr || seat->Locked()) continue;
    // Only now does the customer leave the till's line; until a table is free it keeps its place
    // there.
    if (ModelCashbox* box = ModelCashbox::Container().Resolve(true).Get()) box->Dequeue(customer);
    // Locked at once, before the walk, so that another customer's search passes this table over.
    seat->Lock(customer);
    ChangeState<SCustomerEateryWalkToSeat>(handle);
    return here;
  }
  customer.ShowSigns(true, false, true, false, false);
  return here;
}

// --- WalkToSeat ---

engine::Vec3 SCustomerEateryWalkToSeat::GetTarget() {
  ModelCustomerEatery& customer = Subject();
  ModelSeatCaffe* seat = Seat.Get();
  // A table that vanished sends the customer home rather than leave it standing for good.
  if (seat == nullptr) {
    ChangeState<SCustomerEateryExit>();
    return customer.Tf().Position();
  }
  // Read anew each frame, so the customer follows a table that is moved.
  const engine::Vec3 anchor = seat->Anchor().Position();
  if (customer.Arrived(anchor)) ChangeState<SCustomerEateryEat>(Seat);
  return anchor;
}

// --- Eat ---

SCustomerEateryEat::SCustomerEateryEat(engine::Handle<ModelSeatCaffe> seat)
    : Seat(std::move(seat)) {
  // If the seat is already gone EatTime stays 0, and the first GetTarget sends the customer out.
  if (const ModelSeatCaffe* place = Seat.Get()) EatTime = place->timeToEat;
}

void SCustomerEateryEat::Enter() {
  // Totalled before the first bite, because the meal takes items out of the cart and a later total
  // would miss them.
  if (const ModelCustomerStack* cart = Subject().Cart()) tips_ = cart->TotalTips();
}

engine::Vec3 SCustomerEateryEat::GetTarget() {
  ModelCustomerEatery& customer = Subject();
  ModelSeatCaffe* seat = Seat.Get();
  if (seat == nullptr) {
    // The meal step that is given IsSitting no longer runs without a seat, so the flag is cleared
    // here.
    customer.IsSitting.SetValue(false);
    ChangeState<SCustomerEateryExit>();
    return customer.Tf().Position();
  }
  const engine::Vec3 place = seat->Anchor().Position();
  if (caffe::EatAtSeat(*seat, customer.Tf(), customer.IsSitting, customer.Cart(), EatTime, tips_,
                       EateryDeltaTime(customer))) {
    ChangeState<SCustomerEateryExit>();
  }
  return place;
}

// --- Exit ---

void SCustomerEateryExit::Enter() {
  Subject().ShowSigns(true, false, false, true, false);
}

engine::Vec3 SCustomerEateryExit::GetTarget() {
  ModelCustomerEatery& customer = Subject();
  const CustomerEaterySpawnPoint* door = customer.SpawnPoint.Get();
  const engine::Vec3 exit = door != nullptr ? door->OwnerTf().Position() : customer.Tf().Position();
  // Without a door the customer is unloaded on the spot, as there is nowhere left to walk to.
  // Goods not eaten go back to their pools with it.
  if (door == nullptr || customer.Arrived(exit)) customer.Unload();
  return exit;
}

}  // namespace modules::customers::eatery
