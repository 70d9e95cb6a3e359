#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::stacking {

// The stacking types content may name: goods, items, stacks, interactors, piles, their
// fillers, and the stations that produce goods.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace modules::stacking
