#pragma once

#include "engine/objects/tracked.h"
#include "modules/looting/loot/lootable_definition.h"

namespace modules::looting {

// One pick-up: what was picked up and how much.
class SignalLoot {
 public:
  SignalLoot(engine::Handle<LootableDefinition> definition, int amount)
      : definition_(std::move(definition)), amount_(amount) {}

  const engine::Handle<LootableDefinition>& Definition() const { return definition_; }
  int Amount() const { return amount_; }

 private:
  engine::Handle<LootableDefinition> definition_;
  int amount_;
};

}  // namespace modules::looting
