#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::progression {

// Content types of the progression module: nodes, their step costs and conditions, the
// building base, the tables of plain rows (ProgressionTableInt, ProgressionTableFloat), the
// upgrade pads, the locked bubble and the node upgrader binding.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace modules::progression
