#pragma once

#include <array>
#include <span>
#include <vector>

#include "core/dependency_management/marker_entity.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/math/vec.h"
#include "engine/objects/game_object.h"
#include "engine/objects/tracked.h"
#include "engine/objects/transform.h"
#include "modules/progression/nodes/progression_table.h"

namespace engine {
class Animator;
}

namespace modules::stacking {
class ModelStackable;
class StackableDefinition;
}  // namespace modules::stacking

namespace modules::customers {

// A customer's cart: the tower of goods it carries above its head. It lays out and flies
// items in like a carried stack, but it never polls stations: its owner fills and empties it.
class ModelCustomerStack : public core::dependency_management::MarkerEntity<ModelCustomerStack> {
 public:
  static constexpr int kMaxSlots = 300;
  static constexpr float kAppendSeconds = 0.3f;

  using Items = std::vector<engine::Handle<stacking::ModelStackable>>;
  using Variants = std::span<const engine::Handle<stacking::StackableDefinition>>;

  // Configuration.
  engine::Handle<engine::GameObject> anchor;  // the tower's base; this object when unset
  float lerpForce = 30.0f;
  float cooldown = 0.1f;  // kept for content symmetry with carried stacks; the cart polls nothing
  bool vibrate = false;
  progression::ProgressionTable<int> channelCapacity;
  engine::Handle<engine::Animator> animator;

  core::mvvm::ObservableData<bool> IsHolding{false};
  core::mvvm::ObservableData<bool> IsFull{false};
  // Raised with the items whenever they change (the event of carts; a component's
  // per-frame step already owns the shorter name).
  core::mvvm::ObservableCommand<Items> OnUpdated;

  const Items& Stack() const { return stack_; }
  bool Hidden() const { return hidden_; }

  int Count() const { return static_cast<int>(stack_.size()); }
  int Capacity() const { return channelCapacity.Level(); }
  bool Empty() const { return _pendingItems + static_cast<float>(Count()) < 1.0f; }
  bool Full() const {
    return _pendingItems + static_cast<float>(Count()) >= static_cast<float>(Capacity());
  }
  // Weight of the items plus that of the items flying in.
  float TotalWeight() const;
  bool CanAccept(const stacking::StackableDefinition* definition) const;

  // Flies an item that has left its previous holder into the cart. Refused (false, the
  // item stays with the caller) only when the tower has no slot left.
  bool Append(stacking::ModelStackable& stackable);
  stacking::ModelStackable* ExtractAny(Variants variants);
  bool TryExtract(const stacking::StackableDefinition* definition,
                  stacking::ModelStackable*& result);
  bool TryExtractAny(Variants variants, stacking::ModelStackable*& result);
  int CountAny(Variants variants) const;
  bool ContainsAny(Variants variants) const { return CountAny(variants) > 0; }
  engine::Vec3 TopPoint(float resHeight) const;
  stacking::ModelStackable* Peek() const;
  void SetHidden(bool state);
  // The top item goes back to its pool (eaten).
  void RemoveLast();
  // Every item goes back to its pool.
  void ClearStack();
  // Tips of the goods in the cart; items that are not orderable goods count nothing.
  int TotalTips() const;
  // Weight of items still in flight towards the cart.
  float PendingItems() const { return _pendingItems; }

  engine::Transform& AnchorTf() const;

  // The end of an item's flight onto the tower.
  void Land(const engine::Handle<stacking::ModelStackable>& item);

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnDestroy() override;

 private:
  struct Flight {
    engine::Handle<stacking::ModelStackable> item;
    float weight = 0.0f;
  };

  float StackHeight() const;
  template <class Match>
  stacking::ModelStackable* ExtractFirst(Match match);

  Items stack_;
  std::vector<Flight> flights_;
  float _pendingItems = 0.0f;
  std::array<engine::Vec3, kMaxSlots> _items{};
  bool hidden_ = false;
};

}  // namespace modules::customers
