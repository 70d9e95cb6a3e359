#include "modules/looting/loot/looter_component.h"

#include "core/dependency_management/kel_locator.h"
#include "modules/looting/loot/model_lootable.h"

namespace modules::looting {

core::dependency_management::EntitySet<ModelLootable>& LooterComponent::Lootables() {
  return ModelLootable::Set();
}

core::dependency_management::EntitySet<ILootPile>& LooterComponent::Batches() {
  return core::dependency_management::KelLocator::Set<ILootPile>();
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
  for (const engine::Handle<ILootPile> batch : Batches()) {
    if (ILootPile* pile = batch.Get()) pile->Tick(*this);
  }
}

}  // namespace modules::looting
