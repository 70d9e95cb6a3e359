#pragma once

#include <string>
#include <vector>

#include "core/dependency_management/marker_entity.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/math/vec.h"
#include "engine/objects/tracked.h"
#include "engine/objects/transform.h"
#include "modules/boosters/definitions/booster_definition.h"
#include "modules/looting/loot/i_loot_pile.h"
#include "modules/looting/loot/lootable_definition.h"
#include "modules/stacking/stackables/vector2_int.h"

namespace engine {
class BoxCollider;
}

namespace modules::looting {

class LooterComponent;
class ModelLootable;

// A money pile: payers append to it, it shows a small grid of coins, and a looter standing
// inside its box sweeps the whole amount at once. The amount lives only in memory.
class ModelLootableBatch : public core::dependency_management::MarkerEntity<ModelLootableBatch>,
                           public ILootPile {
 public:
  using Vector2Int = stacking::Vector2Int;

  // Configuration.
  int maxAmount = 100;                   // from this amount on no further coin is shown
  engine::Vec3 size{0.6f, 0.15f, 1.2f};  // spacing: x between rows, y layers, z columns
  Vector2Int table{2, 4};                // columns (x) and rows (y) per layer
  engine::Handle<boosters::BoosterDefinition> incomeBooster;
  float boosterMultiplier = 1.5f;
  float appendDuration = 1.0f;  // flight of one coin onto the pile
  engine::Handle<LootableDefinition> definition;

  core::mvvm::ObservableData<int> Amount{0};
  core::mvvm::ObservableData<bool> Boosted{false};
  core::mvvm::ObservableCommand<> Bounce;
  core::mvvm::ObservableCommand<> OnLoot;
  core::mvvm::ObservableData<std::string> Label;

  // The coins on the pile, counted as soon as they start flying to it.
  int Count() const { return static_cast<int>(stack_.size()); }
  const std::vector<engine::Handle<ModelLootable>>& Coins() const { return stack_; }
  // The collider on the pile's own object.
  engine::BoxCollider* Hitbox();
  float BoosterFactor() const;

  // Adds ceil(BoosterFactor x amount), up to the largest int; nothing for amount <= 0.
  // Units below maxAmount come one at a time, each with its coin; the rest in one step.
  void Append(const engine::Transform& srcPos, int amount);
  // One unit more; a coin flies from `srcPos` while fewer than maxAmount - 1 are shown.
  void AppendItem(const engine::Transform& srcPos);
  // The grid offset of coin `a` for `dimB` columns and `dimC` rows per layer.
  engine::Vec3 GridPos(int a, int dimB, int dimC) const;

  // Sweeps the pile when it holds money and `looter` stands inside its box.
  void Tick(LooterComponent& looter) override;
  // Hands the whole amount to `looter` and flies every coin to it.
  void Collect(LooterComponent& looter);

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void OnAmount(const int& amount);
  void ShowCoin(const engine::Transform& srcPos);

  std::vector<engine::Handle<ModelLootable>> stack_;
};

}  // namespace modules::looting
