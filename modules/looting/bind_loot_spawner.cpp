/*
 * On each command, spawns loose coins one by one, each in its own random horizontal direction from
 * this object. A negative or zero amount spawns none.
 */
#include "modules/looting/bind_loot_spawner.h"

#include "engine/world/world_random.h"
#include "modules/looting/loot/loot_random.h"

namespace modules::looting {

void BindLootSpawner::OnCommand() {
  for (int i = 0; i < amount; ++i) SpawnLootable();
}

void BindLootSpawner::SpawnLootable() {
  LootableDefinition* lootable = loot.Get();
  if (lootable == nullptr) return;
  engine::Vec3 direction = RandomInsideUnitSphere(engine::GlobalRandom());
  // Flattened before normalising: the other way round, steep directions would land closer than 1
  // unit.
  direction.y = 0.0f;
  direction = NormalizedOrZero(direction);
  const engine::Vec3 position = Tf().Position();
  lootable->Spawn(GetWorld(), position, position + direction);
}

}  // namespace modules::looting
