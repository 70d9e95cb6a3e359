#pragma once

#include "core/dependency_management/entity_set.h"
#include "core/mvvm/a_binding.h"
#include "engine/objects/tracked.h"
#include "modules/looting/loot/i_loot_pile.h"
#include "modules/looting/loot/lootable_definition.h"
#include "modules/looting/loot/signal_loot.h"

namespace modules::looting {

class ModelLootable;

// Sweeps money: every frame it picks up the loose coins near it, then the piles it stands
// in. Each pick-up is emitted on the bound command (the looter's ChannelLoot).
class LooterComponent : public core::mvvm::ABindingCommand<SignalLoot> {
 public:
  // Configuration.
  float lootDistance = 2.0f;
  bool vibrateOnLoot = false;

  static core::dependency_management::EntitySet<ModelLootable>& Lootables();
  // The piles it sweeps (the money piles join it while enabled).
  static core::dependency_management::EntitySet<ILootPile>& Batches();

  // Emits the pick-up; false (and nothing picked up) when no command is bound, so money is
  // never taken by a looter that cannot hand it on.
  bool Loot(const engine::Handle<LootableDefinition>& definition, int amount);

 protected:
  void OnUpdate() override;
};

}  // namespace modules::looting
