#include "modules/looting/loot/looter_component.h"

#include "modules/looting/batches/model_lootable_batch.h"
#include "modules/looting/loot/model_lootable.h"

namespace modules::looting {

core::dependency_management::EntitySet<ModelLootable>& LooterComponent::Lootables() {
  return ModelLootable::Set();
}

core::dependency_management::EntitySet<ModelLootableBatch>& LooterComponent::Batches() {
  return ModelLootableBatch::Set();
}

bool LooterComponent::Loot(const engine::Handle<LootableDefinition>& definition, int amount) {
  // Looked up once at creation: a missing channel is warned about there, not every frame.
  const core::mvvm::ObservableCommand<SignalLoot>* command = Bound();
  if (command == nullptr) return false;
  command->Emit(SignalLoot(definition, amount));
  return true;
}

void LooterComponent::OnUpdate() {
  if (Bound() == nullptr) return;
  // Loose coins first, then the piles.
  for (const engine::Handle<ModelLootable> coin : Lootables()) {
    if (ModelLootable* item = coin.Get()) item->Tick(*this);
  }
  for (const engine::Handle<ModelLootableBatch> batch : Batches()) {
    if (ModelLootableBatch* pile = batch.Get()) pile->Tick(*this);
  }
}

}  // namespace modules::looting
