/*
 * Keeps customers in line along a spline and hands goods from a pile to the one in front. A
 * customer's place, as IndexOf() reports it, decides both where it stands and whether it may be
 * served. Checking and taking are separate steps: CanService() looks at the customer and the pile,
 * while Pop() looks at the pile alone, so a caller that wants the queue respected must ask
 * CanService() first. The point can be found through Set() only while it is enabled.
 */
#include "modules/customers/customer_collect_point.h"

#include <algorithm>

#include "core/dependency_management/kel_locator.h"
#include "engine/math/spline_container.h"
#include "engine/navigation/nav_agent.h"
#include "modules/conveyor/products/model_stackable_upgradeable.h"
#include "modules/customers/goods_definition.h"
#include "modules/navigation/queue_place.h"
#include "modules/stacking/stackables/model_stackable.h"
#include "modules/stacking/stackables/model_stackable_batch.h"

namespace modules::customers {

core::dependency_management::EntitySet<CustomerCollectPoint>& CustomerCollectPoint::Set() {
  return core::dependency_management::KelLocator::Set<CustomerCollectPoint>();
}

void CustomerCollectPoint::OnCreate() {
  // Measured once at creation, so a spline assigned or reshaped later does not change it; without
  // a spline it stays 0.
  if (const engine::SplineContainer* line = queueSpline.Get()) SplineLength = line->Length();
}

void CustomerCollectPoint::OnEnable() {
  Set().Add(engine::Handle<CustomerCollectPoint>(this));
}

void CustomerCollectPoint::OnDisable() {
  Set().Remove(engine::Handle<CustomerCollectPoint>(this));
}

GoodsDefinition* CustomerCollectPoint::Product() const {
  const stacking::ModelStackableBatch* pile = batch.Get();
  return pile != nullptr ? dynamic_cast<GoodsDefinition*>(pile->definition.Get()) : nullptr;
}

int CustomerCollectPoint::IndexOf(const navigation::IQueueable& customer) const {
  return navigation::QueuePlace(queue_, customer);
}

void CustomerCollectPoint::Enqueue(navigation::IQueueable& customer) {
  // Nothing here filters duplicates, so a caller should add a customer once per visit.
  queue_.emplace_back(&customer);
}

void CustomerCollectPoint::Dequeue(navigation::IQueueable& customer) {
  std::erase_if(queue_, [&customer](const engine::Handle<navigation::IQueueable>& h) {
    // Handles whose customer no longer exists are swept out along with the one leaving, and every
    // entry of that customer goes at once.
    return !h.Alive() || h.Get() == &customer;
  });
}

engine::Vec3 CustomerCollectPoint::SplinePoint(float offset) const {
  const engine::SplineContainer* line = queueSpline.Get();
  if (line == nullptr) return OwnerTf().Position();
  return line->PointAtDistance(offset);
}

engine::Vec3 CustomerCollectPoint::GetQueuePoint(const navigation::IQueueable& customer) const {
  // With a step of 1.5 the customer at index 2 stands 3.0 along the line; a negative index is
  // treated as the front.
  return SplinePoint(step * static_cast<float>(std::max(0, IndexOf(customer))));
}

engine::Vec3 CustomerCollectPoint::GetLookDirection(const navigation::IQueueable& customer) const {
  const engine::SplineContainer* line = queueSpline.Get();
  if (line == nullptr) return -OwnerTf().Forward();
  const float index = static_cast<float>(std::max(0, IndexOf(customer)));
  return -line->EvaluateTangent(SplineLength > 0.0f ? index / SplineLength : 0.0f);
}

bool CustomerCollectPoint::CanService(navigation::IQueueable& customer) const {
  const stacking::ModelStackableBatch* pile = batch.Get();
  if (IndexOf(customer) > 0 || pile == nullptr || pile->Amount.Value() <= 0) return false;
  // Being first is not enough: the customer must also have arrived at offset 0, the spot
  // GetQueuePoint() gives to index 0.
  return engine::NavAgent::Reached(customer.Agent(), customer.Tf().Position(), SplinePoint(0.0f));
}

conveyor::ModelStackableUpgradeable* CustomerCollectPoint::Pop() {
  stacking::ModelStackableBatch* pile = batch.Get();
  if (pile == nullptr) return nullptr;
  // Look before taking: an item of another sort must not leave the pile with nobody to
  // hold it.
  const auto& content = pile->Content();
  // Searched from the back, so this is the topmost item still alive; dead handles above it are
  // skipped. The check holds only as long as the pile's own Pop() takes that same item.
  const auto top =
      std::find_if(content.rbegin(), content.rend(),
                   [](const engine::Handle<stacking::ModelStackable>& h) { return h.Alive(); });
  if (top == content.rend()) return nullptr;
  if (dynamic_cast<conveyor::ModelStackableUpgradeable*>(top->Get()) == nullptr) return nullptr;
  return dynamic_cast<conveyor::ModelStackableUpgradeable*>(pile->Pop());
}

bool CustomerCollectPoint::TryPop(conveyor::ModelStackableUpgradeable*& result) {
  // Written on failure too, so the caller is left with null and not with an earlier item.
  result = Pop();
  return result != nullptr;
}

}  // namespace modules::customers
