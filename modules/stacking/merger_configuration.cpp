/*
 * Looks a formula up by comparing definition pointers in list order, so an earlier duplicate of a
 * source hides the later one.
 */
#include "modules/stacking/merger_configuration.h"

namespace modules::stacking {

const MergeFormula* MergerConfiguration::FormulaFor(const StackableDefinition* definition) const {
  // A formula whose source is unset or gone also reads as null and would otherwise match a null
  // argument.
  if (definition == nullptr) return nullptr;
  for (const MergeFormula& formula : formulas) {
    if (formula.source.Get() == definition) return &formula;
  }
  return nullptr;
}

}  // namespace modules::stacking
