#pragma once

#include "core/mvvm/a_binding.h"
#include "engine/objects/tracked.h"
#include "modules/looting/loot/lootable_definition.h"

namespace modules::looting {

// Drops `amount` loose coins around itself each time its command fires; they pop out to
// a ring of radius 1 and can be picked up once they land.
class BindLootSpawner : public core::mvvm::ABindingCommand<> {
 public:
  // Configuration.
  int amount = 0;
  engine::Handle<LootableDefinition> loot;

  void SpawnLootable();

 protected:
  void OnCommand() override;
};

}  // namespace modules::looting
