#pragma once

#include <array>
#include <span>
#include <vector>

#include "core/dependency_management/entity_set.h"
#include "core/dependency_management/marker_entity.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/math/vec.h"
#include "engine/objects/game_object.h"
#include "engine/objects/tracked.h"
#include "engine/objects/transform.h"
#include "modules/boosters/definitions/booster_definition.h"
#include "modules/progression/nodes/progression_table.h"

namespace modules::stacking {

class ModelStackable;
class StackableDefinition;
class StackInteractor;

// The tower of goods an actor carries behind its anchor. Capacity is weight. Every
// `cooldown` of real time the stack offers itself to every enabled interactor; a station
// whose area holds it then moves at most one item to or from it.
class ModelStack : public core::dependency_management::MarkerEntity<ModelStack> {
 public:
  // The tower's slots: a stack never holds (or has flying in) more items than this.
  static constexpr int kMaxSlots = 300;
  static constexpr float kAppendSeconds = 0.3f;

  using Items = std::vector<engine::Handle<ModelStackable>>;
  using Variants = std::span<const engine::Handle<StackableDefinition>>;

  // Configuration.
  engine::Handle<engine::GameObject> anchor;  // the tower's base; this object when unset
  float lerpForce = 30.0f;
  float cooldown = 0.1f;  // real seconds between two interaction polls
  bool vibrate = false;
  progression::ProgressionTable<int> channelCapacity;
  engine::Handle<boosters::BoosterDefinition> booster;
  float boosterMultiplier = 2.0f;

  // When set, the stack takes only this kind (workers and cleaners carry one kind).
  engine::Handle<StackableDefinition> Allowed;

  core::mvvm::ObservableData<bool> IsHolding{false};
  core::mvvm::ObservableData<bool> IsFull{false};
  core::mvvm::ObservableData<bool> BoosterActive{false};
  core::mvvm::ObservableCommand<> OnAppend;
  core::mvvm::ObservableCommand<> OnExtract;
  // Raised with the items whenever they change.
  core::mvvm::ObservableCommand<Items> OnUpdated;

  // The enabled interactors every stack polls.
  static core::dependency_management::EntitySet<StackInteractor>& Interactors();

  // The items, bottom first; the last one is the top.
  const Items& Stack() const { return stack_; }
  // Items flying towards the stack, not yet in it.
  Items Incoming() const;
  bool IsIncoming(const ModelStackable& item) const;
  bool Hidden() const { return hidden_; }

  int Count() const { return static_cast<int>(stack_.size()); }
  // The items' weight plus that of the items flying in.
  float TotalWeight() const;
  int Capacity() const;
  bool Full() const { return TotalWeight() >= static_cast<float>(Capacity()); }
  bool Empty() const { return TotalWeight() <= 0.0f; }
  // Whether one more item of `definition` may come: a stack below one unit of weight
  // takes any item, however heavy; never more than the tower has slots.
  bool CanAccept(const StackableDefinition* definition) const;

  // Flies an item that has left its previous holder onto the top. Does not check
  // CanAccept; refuses (false, the item stays with the caller) only when the tower has no
  // slot left for it.
  bool Append(ModelStackable& stackable);
  // Takes out the lowest item of one of the variants; it stays where it is in the world.
  ModelStackable* ExtractAny(Variants variants);
  bool TryExtractAny(Variants variants, ModelStackable*& result);
  bool TryExtract(const StackableDefinition* definition, ModelStackable*& result);
  int CountAny(Variants variants) const;
  bool ContainsAny(Variants variants) const { return CountAny(variants) > 0; }

  // Where an item of height `resHeight` sits on top of the tower now.
  engine::Vec3 TopPoint(float resHeight) const;
  // A hidden stack shows no item, lays nothing out and exchanges nothing.
  void SetHidden(bool state);
  ModelStackable* Peek() const;

  engine::Transform& AnchorTf() const;
  // The real time from which the next poll may run.
  double ReadyTime() const { return readyTime_; }

  // The end of an item's flight onto the tower.
  void Land(const engine::Handle<ModelStackable>& item);

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnUpdate() override;
  void OnLateUpdate() override;

 private:
  struct Flight {
    engine::Handle<ModelStackable> item;
    float weight = 0.0f;
  };

  bool BoosterRunning() const;
  float StackHeight() const;
  template <class Match>
  ModelStackable* ExtractFirst(Match match);
  void LayOut();

  Items stack_;
  std::vector<Flight> incoming_;
  std::array<engine::Vec3, kMaxSlots> items_{};  // smoothed position of each slot
  double readyTime_ = 0.0;
  bool hidden_ = false;
};

}  // namespace modules::stacking
