#pragma once

#include <vector>

#include "engine/content/asset.h"
#include "engine/objects/tracked.h"
#include "modules/stacking/stackables/stackable_definition.h"

namespace modules::stacking {

// Two `source` items make one `result` item.
struct MergeFormula {
  engine::Handle<StackableDefinition> source;
  engine::Handle<StackableDefinition> result;
};

// What a merger combines: the formulas, searched in order.
class MergerConfiguration : public engine::Asset {
 public:
  std::vector<MergeFormula> formulas;

  // The first formula whose source is `definition`; nullptr when none is.
  const MergeFormula* FormulaFor(const StackableDefinition* definition) const;
};

}  // namespace modules::stacking
