#pragma once

#include "core/dependency_management/entity_set.h"
#include "core/ez_tween/ez_queue.h"
#include "core/mvvm/a_view_model.h"
#include "core/mvvm/property_table.h"
#include "engine/objects/tracked.h"
#include "engine/objects/transform.h"

namespace modules::looting {

class LootableDefinition;
class LooterComponent;

// One pooled world item of a currency: a loose coin or a coin lying on a money pile.
class ModelLootable : public core::mvvm::AViewModel {
 public:
  // The loose items that can be picked up (the same set as LootableDefinition::Set).
  static core::dependency_management::EntitySet<ModelLootable>& Set();

  const engine::Handle<LootableDefinition>& Definition() const { return definition_; }

  // Makes the item one of `definition`: full size and upright.
  void Init(LootableDefinition& definition);
  // Flies the item to `target` and back to its pool.
  void Remove(const engine::Transform& target, bool vibrate);
  // A looter strictly nearer than its loot distance on the ground picks the item up.
  void Tick(LooterComponent& looter);

  // The tween that moves the item now; a new one stops the one before.
  void SetMotion(core::ez_tween::EZQueuePtr motion);
  void StopMotion();

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Handle<LootableDefinition> definition_;
  core::ez_tween::EZQueuePtr motion_;
};

}  // namespace modules::looting
