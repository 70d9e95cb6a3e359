#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::progression {

// Content types of the progression module: nodes, their step costs and conditions, the
// building base, the tables of plain rows (ProgressionTableInt, ProgressionTableFloat), the
// upgrade pads, the locked bubble, the node upgrader binding, and the menus that sell
// nodes: the progression window with its tabs and cards, and the upgrade window with its pad.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace modules::progression
