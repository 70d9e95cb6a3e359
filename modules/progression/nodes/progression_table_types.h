#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/content/field_checks.h"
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

// Checks every row of a table of plain rows, each at its own path ("levels/2"):
//   .Field("speed", &Conveyor::speed, {EachRow<float>(engine::checks::Positive<float>())})
template <class TLevelData>
engine::InnerCheck EachRow(engine::FieldCheck<TLevelData> check) {
  return engine::checks::Inner<TLevelData>({"levels", "*"}, std::move(check));
}

// For a table read by a building with its own node's levels: the first row is read while
// the building is not built yet (level 0), so it is checked by `unbuilt`, the rows of built
// levels by `built`.
template <class TLevelData>
std::vector<engine::InnerCheck> BuiltRows(engine::FieldCheck<TLevelData> unbuilt,
                                          engine::FieldCheck<TLevelData> built) {
  return {engine::checks::Inner<TLevelData>({"levels", "0"}, std::move(unbuilt)),
          engine::checks::Inner<TLevelData>({"levels", "*1"}, std::move(built))};
}

}  // namespace modules::progression
