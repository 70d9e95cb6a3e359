/*
 * Makes one new item and hands it to a pile: the definition spawns it, Init places it at the start
 * point, and Push flies it on.
 */
#include "modules/stacking/stackable_production.h"

#include <fmt/format.h>

#include "engine/log/log.h"
#include "modules/stacking/stackables/model_stackable.h"
#include "modules/stacking/stackables/model_stackable_batch.h"
#include "modules/stacking/stackables/stackable_definition.h"

namespace modules::stacking {

ModelStackable* ProduceInto(ModelStackableBatch& pile, const engine::Transform& point,
                            bool vibrate) {
  StackableDefinition* kind = pile.definition.Get();
  if (kind == nullptr) {
    engine::Log::Error(
        fmt::format("ModelStackableBatch {}: no definition to spawn", pile.Owner().Path()));
    return nullptr;
  }
  ModelStackable* item = kind->Spawn(pile.GetWorld());
  if (item == nullptr) return nullptr;
  item->Init(point);
  // Init has to come first, because Push reads the item's current position and angles as the start
  // of its flight.
  pile.Push(*item, vibrate);
  return item;
}

}  // namespace modules::stacking
