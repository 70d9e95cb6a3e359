/*
 * Makes the card available to content under its class name, with `analyticsName` as the one field
 * registered here.
 */
#include "modules/passive_income/passive_income_types.h"

#include "engine/content/type_registry.h"
#include "modules/passive_income/model_passive_income_card.h"

namespace modules::passive_income {

void RegisterTypes(engine::TypeRegistry& registry) {
  registry.Component<ModelPassiveIncomeCard>("ModelPassiveIncomeCard")
      .Field("analyticsName", &ModelPassiveIncomeCard::analyticsName);
}

}  // namespace modules::passive_income
