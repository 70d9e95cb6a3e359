#pragma once

#include <string>
#include <utility>

#include "engine/content/type_registry.h"
#include "modules/progression/nodes/progression_table.h"

namespace modules::progression {

// Registers the content record of a table of TLevelData rows ("node", "levels"). Several
// modules share tables of plain rows: the first to register one owns it, later calls
// leave it be.
template <class TLevelData>
void RegisterProgressionTable(engine::TypeRegistry& registry, std::string name) {
  using Table = ProgressionTable<TLevelData>;
  if (registry.FindByType(typeid(Table)) != nullptr) return;
  registry.Record<Table>(std::move(name))
      .Field("node", &Table::node)
      .Field("levels", &Table::levels);
}

}  // namespace modules::progression
