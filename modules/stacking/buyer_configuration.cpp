/*
 * Answers price and kind queries by walking the formulas in order.
 */
#include "modules/stacking/buyer_configuration.h"

namespace modules::stacking {

std::optional<int> BuyerConfiguration::PriceOf(const StackableDefinition* definition) const {
  // Without this test, null would match a formula whose own definition is unset and return its
  // price.
  if (definition == nullptr) return std::nullopt;
  for (const BuyFormula& formula : formulas) {
    if (formula.definition.Get() == definition) return formula.price;
  }
  return std::nullopt;
}

std::vector<engine::Handle<StackableDefinition>> BuyerConfiguration::Definitions() const {
  std::vector<engine::Handle<StackableDefinition>> kinds;
  kinds.reserve(formulas.size());
  for (const BuyFormula& formula : formulas) kinds.push_back(formula.definition);
  return kinds;
}

}  // namespace modules::stacking
