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
  std::erase_if(queue_, [](const engine::Handle<ModelCustomerCaffe>& h) { return !h.Alive(); });
}

int ModelCashboxCaffe::IndexOf(const ModelCustomerCaffe& customer) const {
  return navigation::QueuePlace(queue_, customer);
}

void ModelCashboxCaffe::Enqueue(ModelCustomerCaffe& customer) {
  customer.QueueOffset = SplineLength;
  HasQueue.SetValue(true);
  queue_.emplace_back(&customer);
}

bool ModelCashboxCaffe::Dequeue(ModelCustomerCaffe& customer) {
  DropDead();
  if (queue_.empty() || queue_.front().Get() != &customer) return false;
  queue_.erase(queue_.begin());
  HasQueue.SetValue(!queue_.empty());
  ServiceDone();
  return true;
}

engine::Vec3 ModelCashboxCaffe::GetQueuePoint(ModelCustomerCaffe& customer) const {
  const int i = IndexOf(customer);
  if (i <= 0) {
    const float dt = GetWorld().Time().deltaTime;
    customer.QueueOffset -= MoveTowards(customer.QueueOffset, 0.0f, dt);
  } else if (!customer.IsBlocking.Value()) {
    // The member just ahead, skipping any that died without leaving.
    const ModelCustomerCaffe* ahead = nullptr;
    int seen = 0;
    for (const engine::Handle<ModelCustomerCaffe>& member : queue_) {
      const ModelCustomerCaffe* alive = member.Get();
      if (alive == nullptr) continue;
      if (seen++ == i - 1) {
        ahead = alive;
        break;
      }
    }
    if (ahead != nullptr) customer.QueueOffset = ahead->QueueOffset + step;
  }
  return SplinePoint(customer.QueueOffset);
}

engine::Vec3 ModelCashboxCaffe::GetLookDirection(const ModelCustomerCaffe& customer) const {
  const float i = static_cast<float>(std::max(0, IndexOf(customer)));
  return SplineBackTangent(step * i);
}

bool ModelCashboxCaffe::CanService(const ModelCustomerCaffe& customer) const {
  return HasCashier() && IndexOf(customer) <= 0;
}

bool ModelCashboxCaffe::RunService(float serviceTime) {
  if (!HasCashier()) return false;
  IsWorking.SetValue(true);
  const float ratio = serviceTime / Cooldown();
  SellCooldown.SetValue(ratio);
  return ratio >= 1.0f;
}

void ModelCashboxCaffe::Pay(const engine::Transform& source, int amount) {
  ++paid_;
  if (looting::ModelLootableBatch* pile = batchLootable.Get()) pile->Append(source, amount);
}

}  // namespace modules::customers::caffe
