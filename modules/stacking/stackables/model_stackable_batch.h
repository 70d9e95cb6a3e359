#pragma once

#include <string>
#include <vector>

#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/math/vec.h"
#include "engine/objects/game_object.h"
#include "engine/objects/tracked.h"
#include "engine/objects/transform.h"
#include "modules/stacking/stackables/stack_channel.h"
#include "modules/stacking/stackables/vector2_int.h"

namespace modules::stacking {

class ModelStackable;
class StackableDefinition;

// A pile of one kind of goods lying at a station, in a small grid of columns, rows and
// layers. Carried stacks take from it and give to it one item per signal; stations,
// customers and workers push and pop directly. The owner sets `Capacity`.
class ModelStackableBatch : public core::mvvm::AViewModel {
 public:
  static constexpr float kPushSeconds = 0.3f;
  static constexpr int kMaxTurnDegrees = 5;  // the landing yaw varies in [-5, 4] degrees

  // Configuration.
  engine::Handle<StackableDefinition> definition;
  engine::Handle<engine::GameObject> anchor;  // the grid's origin; this object when unset
  engine::Vec3 size{1.0f, 1.0f, 1.0f};        // spacing: x rows, y layers, z columns
  Vector2Int table{2, 2};                     // columns (x) and rows (y) per layer
  engine::Handle<engine::GameObject> pushPoint;
  engine::Handle<engine::GameObject> popPoint;
  bool vibrateOnPush = false;
  bool denyConcurrentUse = false;

  core::mvvm::ObservableData<int> Capacity{0};
  core::mvvm::ObservableData<int> Amount{0};
  core::mvvm::ObservableData<bool> IsFull{false};
  core::mvvm::ObservableData<bool> IsEmpty{false};
  core::mvvm::ObservableData<std::string> Label;
  core::mvvm::ObservableCommand<> Bounce;
  StackChannel ChannelStackPop;
  StackChannel ChannelStackPush;

  // The items, last pushed on top (back).
  const std::vector<engine::Handle<ModelStackable>>& Content() const { return content_; }
  // Push flights still in the air.
  int IsPushing() const { return isPushing_; }

  int FreeSlots() const { return Capacity.Value() - Amount.Value(); }
  // 0 for a batch without capacity.
  float FillPercent() const;
  float TotalWeight() const;

  // Flies an item that has already left its previous holder onto the next grid slot. The
  // item counts in `Amount` at once. No capacity check: callers look at `FreeSlots`.
  void Push(ModelStackable& stackable, bool vibrate);
  // The top item, which stays where it lies; nothing when empty, or while an item is
  // flying in and `denyConcurrentUse` is set.
  ModelStackable* Pop();
  // A new item of `definition` at the spawn point, pushed onto the pile; nothing when
  // the definition cannot make one.
  ModelStackable* Spawn(const engine::Transform& spawnPoint);
  // Every item back to the pool of its own definition.
  void Clear();

  // The slot of item `a` in the anchor's frame.
  engine::Vec3 GridPos(int a) const { return GridPos(a, table, size); }
  // The grid of `table` columns and rows at `spacing`; a table without columns or rows
  // puts every item at the origin.
  static engine::Vec3 GridPos(int a, const Vector2Int& table, const engine::Vec3& spacing);

  engine::Transform& AnchorTf() const;

  void OnStackPop(ModelStack* const& stack);
  void OnStackPush(ModelStack* const& stack);

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void RefreshLabel(const int& value);
  void SyncAmount();

  std::vector<engine::Handle<ModelStackable>> content_;
  int isPushing_ = 0;
};

}  // namespace modules::stacking
