#pragma once

#include <optional>
#include <vector>

#include "engine/content/asset.h"
#include "engine/objects/tracked.h"
#include "modules/stacking/stackables/stackable_definition.h"

namespace modules::stacking {

// What a buyer pays for one item of `definition`.
struct BuyFormula {
  engine::Handle<StackableDefinition> definition;
  int price = 0;
};

// What a buyer takes, with its prices, searched in order.
class BuyerConfiguration : public engine::Asset {
 public:
  std::vector<BuyFormula> formulas;

  // The price of the first formula for `definition`; none when no formula lists it.
  std::optional<int> PriceOf(const StackableDefinition* definition) const;
  // Every definition some formula lists, in order (repeats included).
  std::vector<engine::Handle<StackableDefinition>> Definitions() const;
};

}  // namespace modules::stacking
