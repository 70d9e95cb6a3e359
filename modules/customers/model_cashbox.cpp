/*
 * Runs a first-come queue and the service at its front. Enqueue adds handles at the back,
 * RunService reports when the accumulated time is enough, and Dequeue then releases the front
 * customer, while Pay counts the payment that Served reports to the tally. Queue positions come
 * from the customer's index, so queue_ must stay in arrival order.
 */
#include "modules/customers/model_cashbox.h"

#include <algorithm>

#include "core/dependency_management/kel_locator.h"
#include "modules/looting/batches/model_lootable_batch.h"
#include "modules/navigation/queue_place.h"

namespace modules::customers {

const core::mvvm::PropertyTable& ModelCashbox::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&ACashbox::Table())
          .Add("PlayerCheckout", &ModelCashbox::PlayerCheckout);
  return table;
}

core::dependency_management::SingleContainer<ModelCashbox>& ModelCashbox::Container() {
  return core::dependency_management::KelLocator::Single<ModelCashbox>();
}

void ModelCashbox::OnCreate() {
  Container().Attach(engine::Handle<ModelCashbox>(this));
  ICustomerTally::Set().Add(engine::Handle<ICustomerTally>(this));
  ACashbox::OnCreate();
}

void ModelCashbox::OnDestroy() {
  // Undoes OnCreate in reverse order, so the base is torn down while this object is still
  // registered.
  ACashbox::OnDestroy();
  ICustomerTally::Set().Remove(engine::Handle<ICustomerTally>(this));
  Container().Detach(engine::Handle<ModelCashbox>(this));
}

int ModelCashbox::IndexOf(const navigation::IQueueable& customer) const {
  return navigation::QueuePlace(queue_, customer);
}

void ModelCashbox::Enqueue(navigation::IQueueable& customer) {
  HasQueue.SetValue(true);
  queue_.emplace_back(&customer);
}

bool ModelCashbox::Dequeue(navigation::IQueueable& customer) {
  // Dead handles go first; otherwise a destroyed customer at the front would block the live one
  // behind it.
  std::erase_if(queue_, [](const engine::Handle<navigation::IQueueable>& h) { return !h.Alive(); });
  if (queue_.empty() || queue_.front().Get() != &customer) return false;
  queue_.erase(queue_.begin());
  HasQueue.SetValue(!queue_.empty());
  ServiceDone();
  return true;
}

engine::Vec3 ModelCashbox::GetQueuePoint(const navigation::IQueueable& customer) const {
  // An unqueued customer has index -1 and gets the front point. At place 2 with a step of 1.5, the
  // distance is 3.0.
  const int place = std::max(0, IndexOf(customer));
  return SplinePoint(place, step * static_cast<float>(place));
}

engine::Vec3 ModelCashbox::GetLookDirection(const navigation::IQueueable& customer) const {
  const int place = std::max(0, IndexOf(customer));
  return SplineBackTangent(place, static_cast<float>(place));
}

bool ModelCashbox::RunService(float serviceTime) {
  if (!HasCashier()) return false;
  IsWorking.SetValue(true);
  const float ratio = serviceTime / Cooldown();
  SellCooldown.SetValue(ratio);
  // With a cooldown of 2, a time of 1.5 gives 0.75, and exactly 2 still returns false.
  if (ratio <= 1.0f) return false;
  if (_isVisit) PlayerCheckout.Emit();
  return true;
}

void ModelCashbox::Pay(const engine::Transform& source, int amount) {
  ++paid_;
  if (looting::ModelLootableBatch* pile = batch.Get()) pile->Append(source, amount);
}

}  // namespace modules::customers
