/*
 * Keeps a pile of items in a grid and trades them with carried stacks. Push books an item in
 * `content_` as its flight starts and Pop takes from the end; both call SyncAmount, and a change
 * of Amount reaches the label and the full and empty flags through RefreshLabel. The two channels
 * work as requests: a stack sent through ChannelStackPop receives at most one item, and one sent
 * through ChannelStackPush gives at most one. `isPushing_` counts the running flights and can hold
 * Pop back.
 */
#include "modules/stacking/stackables/model_stackable_batch.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "core/ez_tween/ez.h"
#include "core/haptic/service_kel_haptic.h"
#include "core/utils/helper.h"
#include "engine/math/math_util.h"
#include "engine/world/world.h"
#include "engine/world/world_random.h"
#include "modules/stacking/stackables/model_stack.h"
#include "modules/stacking/stackables/model_stackable.h"
#include "modules/stacking/stackables/stackable_definition.h"

namespace modules::stacking {

const core::mvvm::PropertyTable& ModelStackableBatch::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table())
          .Add("Capacity", &ModelStackableBatch::Capacity)
          .Add("Amount", &ModelStackableBatch::Amount)
          .Add("IsFull", &ModelStackableBatch::IsFull)
          .Add("IsEmpty", &ModelStackableBatch::IsEmpty)
          .Add("Label", &ModelStackableBatch::Label)
          .Add("Bounce", &ModelStackableBatch::Bounce)
          .Add("ChannelStackPop", &ModelStackableBatch::ChannelStackPop)
          .Add("ChannelStackPush", &ModelStackableBatch::ChannelStackPush);
  return table;
}

// OnDestroy removes these same four listeners, so a listener added here needs its counterpart
// there.
void ModelStackableBatch::OnCreate() {
  Amount.AddListener(this, &ModelStackableBatch::RefreshLabel);
  Capacity.AddListener(this, &ModelStackableBatch::RefreshLabel);
  ChannelStackPop.AddListener(this, &ModelStackableBatch::OnStackPop);
  ChannelStackPush.AddListener(this, &ModelStackableBatch::OnStackPush);
}

void ModelStackableBatch::OnDestroy() {
  Amount.RemoveListener(this, &ModelStackableBatch::RefreshLabel);
  Capacity.RemoveListener(this, &ModelStackableBatch::RefreshLabel);
  ChannelStackPop.RemoveListener(this, &ModelStackableBatch::OnStackPop);
  ChannelStackPush.RemoveListener(this, &ModelStackableBatch::OnStackPush);
  // Each item goes back to the pool it came from, whatever the pile holds now.
  for (const engine::Handle<ModelStackable>& item : std::exchange(content_, {})) {
    if (ModelStackable* alive = item.Get()) alive->Remove();
  }
}

float ModelStackableBatch::FillPercent() const {
  const int capacity = Capacity.Value();
  // A capacity of 0 reads as an unfilled pile and avoids a division by zero.
  if (capacity == 0) return 0.0f;
  return static_cast<float>(Amount.Value()) / static_cast<float>(capacity);
}

float ModelStackableBatch::TotalWeight() const {
  const StackableDefinition* kind = definition.Get();
  // Items are weighed as the pile's current kind, not by their own definitions, and those flying
  // in count because Amount includes them.
  return kind != nullptr ? kind->weight * static_cast<float>(Amount.Value()) : 0.0f;
}

engine::Transform& ModelStackableBatch::AnchorTf() const {
  if (engine::GameObject* origin = anchor.Get()) return origin->Tf();
  return OwnerTf();
}

void ModelStackableBatch::SyncAmount() {
  Amount.SetValue(static_cast<int>(content_.size()));
}

void ModelStackableBatch::Push(ModelStackable& stackable, bool vibrate) {
  ++isPushing_;
  engine::Transform& origin = AnchorTf();
  engine::Transform& tf = stackable.Tf();
  const engine::Vec3 start = tf.Position();
  const engine::Vec3 startAngles = tf.EulerAngles();
  // Amount does not include this item yet, so it serves as the item's grid index: with 4 items
  // present, the fifth goes to GridPos(4). It has to be read before SyncAmount below.
  const engine::Vec3 target = origin.Position() + origin.Rotation() * GridPos(Amount.Value());
  const float turn =
      static_cast<float>(engine::GlobalRandom().Range(-kMaxTurnDegrees, kMaxTurnDegrees));
  const engine::Vec3 endAngles = origin.EulerAngles() + engine::Vec3(0.0f, turn, 0.0f);

  const engine::Handle<ModelStackable> item(&stackable);
  // The item belongs to the pile from take-off, so the next Push already aims at the following
  // place while this one is still in the air.
  content_.push_back(item);
  SyncAmount();

  const engine::Handle<ModelStackableBatch> self(this);
  core::ez_tween::EZ::Spawn()
      ->Tween(
          kPushSeconds,
          [item, start, target, startAngles, endAngles](const core::ez_tween::EZData& data) {
            ModelStackable* flying = item.Get();
            if (flying == nullptr) return;
            const float t = data.QuadIn();
            flying->Tf().SetPosition(core::utils::Helper::LerpParabolic(start, target, t, 1.0f));
            flying->Tf().SetEulerAngles(
                engine::Lerp(startAngles, endAngles, std::clamp(t, 0.0f, 1.0f)));
          })
      .Call([self, vibrate] {
        ModelStackableBatch* batch = self.Get();
        if (batch == nullptr) return;
        // Depends on the pile's handle alone, so the count drops even if the item was destroyed in
        // flight. It pairs with the increment at the start of Push; without it, a pile with
        // `denyConcurrentUse` would refuse every later Pop.
        --batch->isPushing_;
        if (!vibrate) return;
        if (auto* haptic = core::haptic::ServiceKelHaptic::Container().Resolve(true).Get()) {
          haptic->Light();
        }
      });
}

ModelStackable* ModelStackableBatch::Pop() {
  // Null therefore means either "not now" or "nothing left", and callers have to accept both.
  if (denyConcurrentUse && isPushing_ > 0) return nullptr;
  ModelStackable* top = nullptr;
  // An item destroyed behind the pile's back is dropped, never handed out.
  while (top == nullptr && !content_.empty()) {
    top = content_.back().Get();
    content_.pop_back();
  }
  // Needed even when the result is null, since the loop may have dropped dead handles.
  SyncAmount();
  return top;
}

ModelStackable* ModelStackableBatch::Spawn(const engine::Transform& spawnPoint) {
  StackableDefinition* kind = definition.Get();
  if (kind == nullptr) {
    engine::Log::Error(
        fmt::format("ModelStackableBatch {}: no definition to spawn", Owner().Path()));
    return nullptr;
  }
  ModelStackable* item = kind->Spawn(GetWorld());
  if (item == nullptr) return nullptr;
  item->Init(spawnPoint);
  Push(*item, false);
  return item;
}

void ModelStackableBatch::Clear() {
  // The list is swapped out before the first Remove, so anything a removal triggers finds
  // `content_` already empty; Amount follows after the loop.
  for (const engine::Handle<ModelStackable>& item : std::exchange(content_, {})) {
    if (ModelStackable* alive = item.Get()) alive->Remove();
  }
  SyncAmount();
}

engine::Vec3 ModelStackableBatch::GridPos(int a, const Vector2Int& table,
                                          const engine::Vec3& spacing) {
  const int tx = table.x;
  const int ty = table.y;
  // A zero dimension would mean a modulo by zero below, so every item gets the origin instead.
  if (tx <= 0 || ty <= 0) return engine::kVec3Zero;
  const int column = a % tx;
  const int j = a / tx;
  const int row = j % ty;
  const int layer = j / ty;
  return {spacing.x * (static_cast<float>(row) - static_cast<float>(ty - 1) * 0.5f),
          spacing.y * static_cast<float>(layer),
          spacing.z * (static_cast<float>(column) - static_cast<float>(tx - 1) * 0.5f)};
}

void ModelStackableBatch::OnStackPop(ModelStack* const& stack) {
  if (stack == nullptr || Amount.Value() <= 0) return;
  // Asked before Pop, so a stack that cannot take the item leaves the pile untouched.
  if (!stack->CanAccept(definition.Get())) return;
  ModelStackable* item = Pop();
  if (item == nullptr) return;
  if (!stack->Append(*item)) {
    // A stack out of slots hands it straight back: the item stays on the pile.
    content_.push_back(engine::Handle<ModelStackable>(item));
    SyncAmount();
  }
}

void ModelStackableBatch::OnStackPush(ModelStack* const& stack) {
  // Push itself does not check Capacity, so the room is tested here, before an item leaves the
  // stack and would have no holder.
  if (stack == nullptr || Amount.Value() >= Capacity.Value()) return;
  ModelStackable* item = nullptr;
  if (stack->TryExtract(definition.Get(), item)) Push(*item, vibrateOnPush && stack->vibrate);
}

// Listens to both Amount and Capacity, so the passed value may be either one; both are read afresh
// instead.
void ModelStackableBatch::RefreshLabel(const int& /*value*/) {
  const int amount = Amount.Value();
  const int capacity = Capacity.Value();
  IsEmpty.SetValue(amount <= 0);
  IsFull.SetValue(amount == capacity);
  Label.SetValue(fmt::format("{0}/{1}", amount, capacity));
  Bounce.Emit();
}

}  // namespace modules::stacking
