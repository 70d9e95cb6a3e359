#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::progression {

// Content types of the progression module: nodes, their step costs and conditions, the
// building base and the tables of plain rows (ProgressionTableInt, ProgressionTableFloat).
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace modules::progression
