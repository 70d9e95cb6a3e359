/*
 * Keeps a tower of item handles in two stages: Append records an item as a flight and adds its
 * weight to _pendingItems, and Land later moves it into stack_. Capacity checks count both stages,
 * while extraction, tips and removal see landed items only. Changes to the landed items are
 * announced through OnUpdated, and the per-frame steps refresh the holding state and lay out the
 * tower unless the cart is hidden.
 */
#include "modules/customers/model_customer_stack.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/ez_tween/ez.h"
#include "core/haptic/service_kel_haptic.h"
#include "core/utils/helper.h"
#include "engine/math/math_util.h"
#include "engine/presentation/animator.h"
#include "engine/world/world.h"
#include "modules/customers/goods_definition.h"
#include "modules/stacking/stackables/model_stackable.h"
#include "modules/stacking/stackables/stack_tower.h"
#include "modules/stacking/stackables/stackable_definition.h"

namespace modules::customers {

using stacking::ModelStackable;
using stacking::StackableDefinition;

namespace {

bool IsVariant(const ModelStackable& item, ModelCustomerStack::Variants variants) {
  const StackableDefinition* kind = item.Definition().Get();
  // An item without a definition matches no variant, not even an empty handle in the list, which
  // would otherwise compare equal to null.
  if (kind == nullptr) return false;
  return std::any_of(
      variants.begin(), variants.end(),
      [kind](const engine::Handle<StackableDefinition>& v) { return v.Get() == kind; });
}

}  // namespace

const core::mvvm::PropertyTable& ModelCustomerStack::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table())
          .Add("IsHolding", &ModelCustomerStack::IsHolding)
          .Add("IsFull", &ModelCustomerStack::IsFull);
  return table;
}

float ModelCustomerStack::TotalWeight() const {
  // Starting from the pending weight makes room for items still in the air: 2.0 pending plus
  // landed weights of 1.0 and 1.5 gives 4.5. Dead handles add nothing.
  float total = _pendingItems;
  for (const auto& item : stack_) {
    if (const ModelStackable* alive = item.Get()) total += alive->Weight();
  }
  return total;
}

bool ModelCustomerStack::CanAccept(const StackableDefinition* definition) const {
  // Flights reserve slots too: 298 landed and 2 flying items reach the limit of 300, so nothing
  // more is accepted whatever the weight. A null definition is tested with weight 0.
  if (Count() + static_cast<int>(flights_.size()) >= kMaxSlots) return false;
  const float weight = definition != nullptr ? definition->weight : 0.0f;
  return stacking::tower::CanTake(TotalWeight(), weight, Capacity());
}

engine::Transform& ModelCustomerStack::AnchorTf() const {
  if (engine::GameObject* base = anchor.Get()) return base->Tf();
  return OwnerTf();
}

float ModelCustomerStack::StackHeight() const {
  return stacking::tower::Height(stack_);
}

engine::Vec3 ModelCustomerStack::TopPoint(float resHeight) const {
  return stacking::tower::Top(AnchorTf(), stack_, resHeight);
}

bool ModelCustomerStack::Append(ModelStackable& stackable) {
  // Land writes to _items at index Count(), so this limit, equal to the array's size, is what
  // keeps that index in range. Weight capacity is not tested here; callers ask CanAccept for that.
  if (Count() + static_cast<int>(flights_.size()) >= kMaxSlots) return false;
  const float weight = stackable.Weight();
  // The weight is stored with the flight so that Land subtracts exactly what was added here, even
  // if the item has died meanwhile. The entry must exist before the flight starts, because Land
  // ignores an item without one.
  flights_.push_back(Flight{engine::Handle<ModelStackable>(&stackable), weight});
  _pendingItems += weight;
  stacking::tower::FlyOnto(engine::Handle<ModelCustomerStack>(this), stackable, kAppendSeconds);
  return true;
}

void ModelCustomerStack::Land(const engine::Handle<ModelStackable>& item) {
  const auto flight = std::find_if(flights_.begin(), flights_.end(),
                                   [&item](const Flight& f) { return f.item == item; });
  // An item with no recorded flight is ignored, so a repeated landing cannot add it twice or lower
  // the pending weight again.
  if (flight == flights_.end()) return;
  // Clamped at zero because repeated float additions and subtractions can leave a tiny negative
  // remainder. This and the erase come before the null check, so an item that died in flight still
  // frees its slot and weight.
  _pendingItems = std::max(0.0f, _pendingItems - flight->weight);
  flights_.erase(flight);
  ModelStackable* landed = item.Get();
  if (landed == nullptr) return;
  // Must run before push_back: Count() is then the new item's own index, and TopPoint measures the
  // tower without it. With 4 items landed, the fifth goes to index 4.
  _items[static_cast<std::size_t>(Count())] = TopPoint(landed->height);
  stack_.push_back(item);
  if (hidden_) landed->Visible.SetValue(false);
  OnUpdated.Emit(stack_);
  IsFull.SetValue(Count() == Capacity());
  if (vibrate) {
    if (auto* haptic = core::haptic::ServiceKelHaptic::Container().Resolve(true).Get()) {
      haptic->Light();
    }
  }
}

// Searches from the bottom of the tower and skips dead handles, so the match that landed earliest
// is taken. The item is handed to the caller without being removed from the world, and listeners
// are told after the erase, so they see the tower without it.
template <class Match>
ModelStackable* ModelCustomerStack::ExtractFirst(Match match) {
  const auto it = std::find_if(stack_.begin(), stack_.end(), [&match](const auto& item) {
    const ModelStackable* alive = item.Get();
    return alive != nullptr && match(*alive);
  });
  if (it == stack_.end()) return nullptr;
  ModelStackable* result = it->Get();
  stack_.erase(it);
  OnUpdated.Emit(stack_);
  IsFull.SetValue(false);
  return result;
}

ModelStackable* ModelCustomerStack::ExtractAny(Variants variants) {
  return ExtractFirst([variants](const ModelStackable& item) { return IsVariant(item, variants); });
}

bool ModelCustomerStack::TryExtractAny(Variants variants, ModelStackable*& result) {
  result = ExtractAny(variants);
  return result != nullptr;
}

bool ModelCustomerStack::TryExtract(const StackableDefinition* definition,
                                    ModelStackable*& result) {
  result = nullptr;
  if (definition == nullptr) return false;
  result = ExtractFirst(
      [definition](const ModelStackable& item) { return item.Definition().Get() == definition; });
  return result != nullptr;
}

int ModelCustomerStack::CountAny(Variants variants) const {
  return static_cast<int>(std::count_if(stack_.begin(), stack_.end(), [variants](const auto& item) {
    const ModelStackable* alive = item.Get();
    return alive != nullptr && IsVariant(*alive, variants);
  }));
}

ModelStackable* ModelCustomerStack::Peek() const {
  return stack_.empty() ? nullptr : stack_.back().Get();
}

void ModelCustomerStack::SetHidden(bool state) {
  hidden_ = state;
  // Cleared in both directions: while hidden, OnUpdate returns early and leaves it false, and
  // after showing, the next OnUpdate sets it from the count.
  IsHolding.SetValue(false);
  for (const auto& item : stack_) {
    if (ModelStackable* alive = item.Get()) alive->Visible.SetValue(!state);
  }
}

void ModelCustomerStack::RemoveLast() {
  if (stack_.empty()) return;
  // Copies the handle, since a reference to back() would dangle after pop_back.
  const engine::Handle<ModelStackable> top = stack_.back();
  stack_.pop_back();
  if (ModelStackable* alive = top.Get()) alive->Remove();
  OnUpdated.Emit(stack_);
  IsFull.SetValue(false);
}

void ModelCustomerStack::ClearStack() {
  // The exchange empties stack_ before the first Remove, so the loop walks its own list and
  // anything that reads the cart meanwhile finds it empty.
  for (const auto& item : std::exchange(stack_, {})) {
    if (ModelStackable* alive = item.Get()) alive->Remove();
    IsFull.SetValue(false);
  }
  OnUpdated.Emit(stack_);
}

int ModelCustomerStack::TotalTips() const {
  int tips = 0;
  for (const auto& item : stack_) {
    const ModelStackable* alive = item.Get();
    if (alive == nullptr) continue;
    // The cast yields null both for a missing definition and for one of another kind, so either
    // adds no tips.
    if (const auto* goods = dynamic_cast<const GoodsDefinition*>(alive->Definition().Get())) {
      tips += goods->tips;
    }
  }
  return tips;
}

void ModelCustomerStack::OnUpdate() {
  if (hidden_) return;
  const bool holding = Count() > 0;
  IsHolding.SetValue(holding);
  if (engine::Animator* a = animator.Get()) a->SetBool("IsHolding", holding);
}

void ModelCustomerStack::OnLateUpdate() {
  if (hidden_) return;
  stacking::tower::LayOut(AnchorTf(), stack_, _items, GetWorld().Time().deltaTime, lerpForce);
}

void ModelCustomerStack::OnDestroy() {
  // Nothing the cart holds may vanish with it.
  for (const auto& item : std::exchange(stack_, {})) {
    if (ModelStackable* alive = item.Get()) alive->Remove();
  }
}

}  // namespace modules::customers
