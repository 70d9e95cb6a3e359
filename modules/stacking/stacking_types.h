#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::stacking {

// The stacking types content may name: goods, items, stacks, interactors, piles, their
// fillers, the stations that produce goods, the merger, the delivery car and the buyer.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace modules::stacking
