/*
 * Collects goods whose bound value has risen above zero in a set held by the current world state,
 * which every unlocker shares and Unlocked queries.
 */
#include "modules/customers/order_variant_unlocker.h"

#include "engine/world/world_state.h"
#include "modules/customers/goods_definition.h"

namespace modules::customers {

namespace {

struct UnlockedKinds {
  std::unordered_set<engine::Handle<GoodsDefinition>> kinds;
};

}  // namespace

std::unordered_set<engine::Handle<GoodsDefinition>>& OrderVariantUnlocker::unlocked() {
  return engine::CurrentState().Get<UnlockedKinds>().kinds;
}

bool OrderVariantUnlocker::Unlocked(GoodsDefinition& goods) {
  return unlocked().contains(engine::Handle<GoodsDefinition>(&goods));
}

void OrderVariantUnlocker::OnValue(const int& value) {
  // Falling back to 0 removes nothing, and repeated values insert once.
  if (value > 0 && definition.Alive()) unlocked().insert(definition);
}

}  // namespace modules::customers
