/*
 * Runs the counter's line of customers, their service and their payment. A customer joins through
 * Enqueue, asks GetQueuePoint where to stand, is served through RunService, pays through Pay and
 * leaves through Dequeue. The line holds handles, so a member may die while still in it; IndexOf
 * and Ahead allow for that, and Dequeue clears such members out. QueueSlot and QueueOffset live in
 * the customer but are written here.
 */
#include "modules/customers/caffe/model_cashbox_caffe.h"

#include <algorithm>
#include <cmath>

#include "core/dependency_management/kel_locator.h"
#include "engine/world/world.h"
#include "modules/customers/caffe/model_customer_caffe.h"
#include "modules/looting/batches/model_lootable_batch.h"
#include "modules/navigation/queue_place.h"
#include "modules/stacking/stackables/model_stackable_batch.h"

namespace modules::customers::caffe {

namespace {

// What is left after stepping `current` towards `target` by at most `maxDelta`.
float MoveTowards(float current, float target, float maxDelta) {
  // A step that would reach or pass the target ends on it, so the result never overshoots.
  if (std::abs(target - current) <= maxDelta) return target;
  return current + std::copysign(maxDelta, target - current);
}

}  // namespace

core::dependency_management::SingleContainer<ModelCashboxCaffe>& ModelCashboxCaffe::Container() {
  return core::dependency_management::KelLocator::Single<ModelCashboxCaffe>();
}

core::dependency_management::EntitySet<ModelCashboxCaffe>& ModelCashboxCaffe::Set() {
  return core::dependency_management::KelLocator::Set<ModelCashboxCaffe>();
}

void ModelCashboxCaffe::OnCreate() {
  Container().Attach(engine::Handle<ModelCashboxCaffe>(this));
  ICustomerTally::Set().Add(engine::Handle<ICustomerTally>(this));
  if (stacking::ModelStackableBatch* pile = batch.Get()) pile->Capacity.SetValue(capacity);
  ACashbox::OnCreate();
}

void ModelCashboxCaffe::OnDestroy() {
  // Undoes OnCreate in reverse order: the base's subscriptions end first, and the container lets
  // go of the counter last.
  ACashbox::OnDestroy();
  ICustomerTally::Set().Remove(engine::Handle<ICustomerTally>(this));
  Container().Detach(engine::Handle<ModelCashboxCaffe>(this));
}

void ModelCashboxCaffe::OnEnable() {
  Set().Add(engine::Handle<ModelCashboxCaffe>(this));
}

void ModelCashboxCaffe::OnDisable() {
  Set().Remove(engine::Handle<ModelCashboxCaffe>(this));
}

void ModelCashboxCaffe::DropDead() {
  // A customer that died without leaving must not hold up the line.
  if (std::erase_if(queue_,
                    [](const engine::Handle<ModelCustomerCaffe>& h) { return !h.Alive(); }) > 0) {
    // Erasing shifts the members behind, and IndexOf relies on their stored slots.
    Renumber();
  }
  // The line has just been cleaned, so an earlier positive answer from AnyDead must not linger.
  anyDead_ = false;
}

void ModelCashboxCaffe::Renumber() {
  for (std::size_t slot = 0; slot < queue_.size(); ++slot) {
    if (ModelCustomerCaffe* member = queue_[slot].Get()) member->QueueSlot = slot;
  }
}

bool ModelCashboxCaffe::AnyDead() const {
  // Objects die at the end of a frame, or all at once with a count of objects that drops.
  const engine::World& world = GetWorld();
  const std::int64_t frame = world.Time().frameCount;
  const std::size_t objects = world.ObjectCount();
  if (frame != deadCheckedFrame_ || objects != deadCheckedObjects_) {
    deadCheckedFrame_ = frame;
    deadCheckedObjects_ = objects;
    anyDead_ = std::any_of(queue_.begin(), queue_.end(),
                           [](const engine::Handle<ModelCustomerCaffe>& h) { return !h.Alive(); });
  }
  return anyDead_;
}

int ModelCashboxCaffe::IndexOf(const ModelCustomerCaffe& customer) const {
  // Each member keeps its slot: with nobody dead ahead of it, its slot is its place.
  const std::size_t slot = customer.QueueSlot;
  // A slot may be left over from an earlier line, so it counts only if this customer really stands
  // there. The cheap tests come first because AnyDead may scan the whole line.
  if (slot < queue_.size() && queue_[slot].Get() == &customer && !AnyDead()) {
    return static_cast<int>(slot);
  }
  return navigation::QueuePlace(queue_, customer);
}

const ModelCustomerCaffe* ModelCashboxCaffe::Ahead(int place) const {
  // A place of 0 would wrap to a huge index here, so callers must check that it is above 0, as
  // GetQueuePoint does.
  if (!AnyDead()) return queue_[static_cast<std::size_t>(place - 1)].Get();
  int seen = 0;
  for (const engine::Handle<ModelCustomerCaffe>& member : queue_) {
    const ModelCustomerCaffe* alive = member.Get();
    if (alive == nullptr) continue;
    // Counts the living: in a line of A, a dead member, B and C, place 2 skips the gap and finds
    // B, who is just ahead of C.
    if (seen++ == place - 1) return alive;
  }
  return nullptr;
}

void ModelCashboxCaffe::Enqueue(ModelCustomerCaffe& customer) {
  customer.QueueOffset = SplineLength;
  // Read before the customer is added: with two in line, the newcomer gets slot 2. Nothing here
  // stops a customer from joining twice; the checkout state sees to that.
  customer.QueueSlot = queue_.size();
  HasQueue.SetValue(true);
  queue_.emplace_back(&customer);
}

bool ModelCashboxCaffe::Dequeue(ModelCustomerCaffe& customer) {
  // Must come before the test of the front, or a dead member there would keep the first living
  // customer from leaving.
  DropDead();
  if (queue_.empty() || queue_.front().Get() != &customer) return false;
  queue_.erase(queue_.begin());
  Renumber();
  HasQueue.SetValue(!queue_.empty());
  // Clears the finished service's progress, so that the next customer does not start with a full
  // clock.
  ServiceDone();
  return true;
}

engine::Vec3 ModelCashboxCaffe::GetQueuePoint(ModelCustomerCaffe& customer) const {
  const int i = IndexOf(customer);
  if (i <= 0) {
    const float dt = GetWorld().Time().deltaTime;
    customer.QueueOffset -= MoveTowards(customer.QueueOffset, 0.0f, dt);
  } else if (!customer.IsBlocking.Value()) {
    // Follows the member ahead: if that one is at 3 and the step is 1, this one is at 4. A
    // blocking customer skips this and keeps its offset.
    if (const ModelCustomerCaffe* ahead = Ahead(i))
      customer.QueueOffset = ahead->QueueOffset + step;
  }
  return SplinePoint(std::max(0, i), customer.QueueOffset);
}

engine::Vec3 ModelCashboxCaffe::GetLookDirection(const ModelCustomerCaffe& customer) const {
  const int place = std::max(0, IndexOf(customer));
  // Uses the spot the place has in a closed-up line, not the customer's own QueueOffset: place 3
  // with a step of 1 looks from 3 units along.
  return SplineBackTangent(place, step * static_cast<float>(place));
}

bool ModelCashboxCaffe::CanService(const ModelCustomerCaffe& customer) const {
  return HasCashier() && IndexOf(customer) <= 0;
}

bool ModelCashboxCaffe::RunService(float serviceTime) {
  if (!HasCashier()) return false;
  IsWorking.SetValue(true);
  // With a cooldown of 2, an accumulated 1.5 shows as 0.75 and the service goes on; at 2 the ratio
  // is 1 and it is done.
  const float ratio = serviceTime / Cooldown();
  SellCooldown.SetValue(ratio);
  return ratio >= 1.0f;
}

void ModelCashboxCaffe::Pay(const engine::Transform& source, int amount) {
  // Counted even when there is no money pile to pay into.
  ++paid_;
  if (looting::ModelLootableBatch* pile = batchLootable.Get()) pile->Append(source, amount);
}

}  // namespace modules::customers::caffe
