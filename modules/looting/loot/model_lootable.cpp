/*
 * Lets a loose coin be picked up and moved by one motion at a time. Tick tests the distance,
 * offers the coin to the looter and, once it is accepted, hands it to its currency, which flies it
 * away and pools it. Being disabled or destroyed also takes the coin out of the shared set.
 */
#include "modules/looting/loot/model_lootable.h"

#include "core/dependency_management/kel_locator.h"
#include "core/utils/helper.h"
#include "engine/world/world.h"
#include "modules/looting/loot/lootable_definition.h"
#include "modules/looting/loot/looter_component.h"

namespace modules::looting {

core::dependency_management::EntitySet<ModelLootable>& ModelLootable::Set() {
  return core::dependency_management::KelLocator::Set<ModelLootable>();
}

const core::mvvm::PropertyTable& ModelLootable::Table() {
  static const core::mvvm::PropertyTable table(&AViewModel::Table());
  return table;
}

void ModelLootable::Init(LootableDefinition& definition) {
  definition_ = engine::Handle<LootableDefinition>(&definition);
  Tf().SetLocalScale(engine::kVec3One);
  Tf().SetRotation(engine::QuatIdentity());
}

void ModelLootable::Remove(const engine::Transform& target, bool vibrate) {
  if (LootableDefinition* definition = definition_.Get()) {
    definition->Remove(this, target, vibrate);
    return;
  }
  // An item whose currency is gone has no flight and no pool: it only leaves the world.
  Set().Remove(engine::Handle<ModelLootable>(this));
  StopMotion();
  GetWorld().Destroy(Owner());
}

void ModelLootable::Tick(LooterComponent& looter) {
  if (!core::utils::Helper::WithinRadius(Tf(), looter.Tf(), looter.lootDistance)) return;
  // A looter with no bound command refuses, and the coin stays where it is.
  if (!looter.Loot(definition_, 1)) return;
  Remove(looter.Tf(), looter.vibrateOnLoot);
}

void ModelLootable::SetMotion(core::ez_tween::EZQueuePtr motion) {
  // Two motions would otherwise write the same transform.
  StopMotion();
  motion_ = std::move(motion);
}

void ModelLootable::StopMotion() {
  // The member is emptied before Clear runs, so a nested call finds nothing to stop.
  if (motion_) std::exchange(motion_, nullptr)->Clear();
}

void ModelLootable::OnDisable() {
  // A pooled item waits inactive: it is neither collectable nor moving.
  Set().Remove(engine::Handle<ModelLootable>(this));
}

void ModelLootable::OnDestroy() {
  Set().Remove(engine::Handle<ModelLootable>(this));
  StopMotion();
}

}  // namespace modules::looting
