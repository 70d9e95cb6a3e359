/*
 * Runs a carried tower of goods from arrival to departure. Append books an item's weight and slot
 * in `incoming_` and starts its flight; Land moves it to `stack_`, and the extract methods take
 * out the lowest match. Capacity checks count both lists, so items still in the air are not
 * forgotten. Each frame OnUpdate refreshes the bindable state and, at the cooldown's pace, polls
 * the interactors, while OnLateUpdate lays the items out; both do nothing while the stack is
 * hidden.
 */
#include "modules/stacking/stackables/model_stack.h"

#include "modules/stacking/stackables/stack_tower.h"

#include <algorithm>
#include <cmath>

#include "core/dependency_management/kel_locator.h"
#include "core/ez_tween/ez.h"
#include "core/haptic/service_kel_haptic.h"
#include "core/utils/helper.h"
#include "engine/math/math_util.h"
#include "engine/world/world.h"
#include "modules/stacking/stackables/model_stackable.h"
#include "modules/stacking/stackables/stack_interactor.h"
#include "modules/stacking/stackables/stackable_definition.h"

namespace modules::stacking {

namespace {

// Kinds match by the identity of the definition object, not by its values. An item without a live
// definition matches nothing, even when a handle in `variants` is empty too.
bool IsVariant(const ModelStackable& item, ModelStack::Variants variants) {
  const StackableDefinition* kind = item.Definition().Get();
  if (kind == nullptr) return false;
  return std::any_of(
      variants.begin(), variants.end(),
      [kind](const engine::Handle<StackableDefinition>& v) { return v.Get() == kind; });
}

void PlayLightHaptic() {
  if (auto* haptic = core::haptic::ServiceKelHaptic::Container().Resolve(true).Get()) {
    haptic->Light();
  }
}

}  // namespace

const core::mvvm::PropertyTable& ModelStack::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table())
          .Add("IsHolding", &ModelStack::IsHolding)
          .Add("IsFull", &ModelStack::IsFull)
          .Add("BoosterActive", &ModelStack::BoosterActive)
          .Add("OnAppend", &ModelStack::OnAppend)
          .Add("OnExtract", &ModelStack::OnExtract);
  return table;
}

core::dependency_management::EntitySet<StackInteractor>& ModelStack::Interactors() {
  return core::dependency_management::KelLocator::Set<StackInteractor>();
}

ModelStack::Items ModelStack::Incoming() const {
  Items items;
  items.reserve(incoming_.size());
  for (const Flight& flight : incoming_) items.push_back(flight.item);
  return items;
}

bool ModelStack::IsIncoming(const ModelStackable& item) const {
  return std::any_of(incoming_.begin(), incoming_.end(),
                     [&item](const Flight& f) { return f.item.Get() == &item; });
}

// Dead handles in `stack_` weigh nothing, while a flight counts with the weight recorded by Append
// until Land removes it.
float ModelStack::TotalWeight() const {
  float total = 0.0f;
  for (const engine::Handle<ModelStackable>& item : stack_) {
    if (const ModelStackable* alive = item.Get()) total += alive->Weight();
  }
  // Summed afresh each time, so a stack whose flights have all landed weighs exactly its items.
  for (const Flight& flight : incoming_) total += flight.weight;
  return total;
}

bool ModelStack::BoosterRunning() const {
  const boosters::BoosterDefinition* running = booster.Get();
  return running != nullptr && running->Active();
}

int ModelStack::Capacity() const {
  const float factor = BoosterRunning() ? boosterMultiplier : 1.0f;
  // Rounded up to whole units: a channel level of 5 with a multiplier of 1.5 gives 7.5, hence 8.
  return static_cast<int>(std::ceil(factor * static_cast<float>(channelCapacity.Level())));
}

bool ModelStack::CanAccept(const StackableDefinition* definition) const {
  const StackableDefinition* only = Allowed.Get();
  // An empty `Allowed` admits every kind; otherwise just that very definition passes, so a null
  // `definition` is refused.
  if (only != nullptr && only != definition) return false;
  if (Count() + static_cast<int>(incoming_.size()) >= kMaxSlots) return false;
  const float weight = definition != nullptr ? definition->weight : 0.0f;
  return tower::CanTake(TotalWeight(), weight, Capacity());
}

engine::Transform& ModelStack::AnchorTf() const {
  if (engine::GameObject* base = anchor.Get()) return base->Tf();
  return OwnerTf();
}

float ModelStack::StackHeight() const {
  return tower::Height(stack_);
}

engine::Vec3 ModelStack::TopPoint(float resHeight) const {
  return tower::Top(AnchorTf(), stack_, resHeight);
}

bool ModelStack::Append(ModelStackable& stackable) {
  if (Count() + static_cast<int>(incoming_.size()) >= kMaxSlots) return false;
  // Recorded before the flight starts, so that capacity checks and IsIncoming see the item at
  // once. The weight is copied because TotalWeight does not look at the flying item itself.
  incoming_.push_back(Flight{engine::Handle<ModelStackable>(&stackable), stackable.Weight()});
  tower::FlyOnto(engine::Handle<ModelStack>(this), stackable, kAppendSeconds);
  return true;
}

void ModelStack::Land(const engine::Handle<ModelStackable>& item) {
  // The booking goes before the null check, so that a call for an item already destroyed still
  // frees its weight and slot.
  std::erase_if(incoming_, [&item](const Flight& f) { return f.item == item; });
  ModelStackable* landed = item.Get();
  if (landed == nullptr) return;
  // Count() is the index the item is about to get, and its smoothed position starts at the current
  // top. This has to run before the push, which raises the count. Append's limit keeps the index
  // in range: with 299 items landed and one in flight, the last one gets index 299.
  items_[static_cast<std::size_t>(Count())] = TopPoint(landed->height);
  stack_.push_back(item);
  // An item landing on a hidden stack is hidden with the rest.
  if (hidden_) landed->Visible.SetValue(false);
  OnUpdated.Emit(stack_);
  OnAppend.Emit();
  IsFull.SetValue(TotalWeight() >= static_cast<float>(Capacity()));
  if (vibrate) PlayLightHaptic();
}

template <class Match>
ModelStackable* ModelStack::ExtractFirst(Match match) {
  const auto it = std::find_if(stack_.begin(), stack_.end(), [&](const auto& item) {
    const ModelStackable* alive = item.Get();
    return alive != nullptr && match(*alive);
  });
  if (it == stack_.end()) return nullptr;
  ModelStackable* result = it->Get();
  // Items above the gap move down one index and keep their order; `items_` holds positions by slot
  // and is not shifted with them.
  stack_.erase(it);
  OnUpdated.Emit(stack_);
  IsFull.SetValue(false);
  OnExtract.Emit();
  return result;
}

ModelStackable* ModelStack::ExtractAny(Variants variants) {
  return ExtractFirst([variants](const ModelStackable& item) { return IsVariant(item, variants); });
}

bool ModelStack::TryExtractAny(Variants variants, ModelStackable*& result) {
  result = ExtractAny(variants);
  return result != nullptr;
}

bool ModelStack::TryExtract(const StackableDefinition* definition, ModelStackable*& result) {
  result = nullptr;
  // Without this return, a null `definition` would equal the empty definition of an item that was
  // never built and extract it.
  if (definition == nullptr) return false;
  result = ExtractFirst(
      [definition](const ModelStackable& item) { return item.Definition().Get() == definition; });
  return result != nullptr;
}

// Counts landed items; those still in flight do not make ContainsAny true.
int ModelStack::CountAny(Variants variants) const {
  return static_cast<int>(std::count_if(stack_.begin(), stack_.end(), [variants](const auto& item) {
    const ModelStackable* alive = item.Get();
    return alive != nullptr && IsVariant(*alive, variants);
  }));
}

void ModelStack::SetHidden(bool state) {
  hidden_ = state;
  // Cleared when showing as well as when hiding; once the stack is shown, the next OnUpdate sets
  // it again from Count().
  IsHolding.SetValue(false);
  for (const engine::Handle<ModelStackable>& item : stack_) {
    if (ModelStackable* alive = item.Get()) alive->Visible.SetValue(!state);
  }
}

ModelStackable* ModelStack::Peek() const {
  // Null for an empty stack and also when the top item itself is gone; it does not look further
  // down.
  return stack_.empty() ? nullptr : stack_.back().Get();
}

void ModelStack::OnUpdate() {
  if (hidden_) return;
  BoosterActive.SetValue(BoosterRunning());
  IsHolding.SetValue(Count() > 0);
  // Real time, so that the exchange rhythm keeps its pace during the fast prewarm.
  const double now = GetWorld().Time().realtimeSinceStartup;
  if (now < readyTime_) return;
  // Counted from this poll, so a long frame causes one poll and no catching up. With a cooldown of
  // 0.1, a poll at 5.00 sets 5.10; if the next frame comes at 5.35, it polls once and sets 5.45.
  readyTime_ = now + static_cast<double>(cooldown);
  for (const engine::Handle<StackInteractor> interactor : Interactors()) {
    if (StackInteractor* alive = interactor.Get()) alive->Interact(*this);
  }
}

void ModelStack::OnLateUpdate() {
  if (!hidden_) LayOut();
}

void ModelStack::LayOut() {
  tower::LayOut(AnchorTf(), stack_, items_, GetWorld().Time().deltaTime, lerpForce);
}

}  // namespace modules::stacking
