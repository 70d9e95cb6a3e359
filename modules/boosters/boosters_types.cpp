/*
 * Makes the booster asset and the two components that refer to a booster available to content
 * under fixed names.
 */
#include "modules/boosters/boosters_types.h"

#include "engine/content/field_checks.h"
#include "engine/content/type_registry.h"
#include "modules/boosters/definitions/booster_definition.h"
#include "modules/boosters/model_booster_card.h"
#include "modules/boosters/service_booster_state_tracker.h"

namespace modules::boosters {

void RegisterTypes(engine::TypeRegistry& registry) {
  // Its launch count and endless flag are references to progression nodes, not values.
  // FreeAvailable compares launches with freeAttempts, so 0 means no free start, and negative
  // numbers are checked against.
  registry.Asset<BoosterDefinition>("BoosterDefinition")
      .Field("title", &BoosterDefinition::title)
      .Field("icon", &BoosterDefinition::icon)
      .Field("infinitePurchased", &BoosterDefinition::infinitePurchased)
      .Field("launchCounter", &BoosterDefinition::launchCounter)
      .Field("freeAttempts", &BoosterDefinition::freeAttempts, engine::checks::NotNegative<int>());
  registry.Component<ModelBoosterCard>("ModelBoosterCard")
      .Field("booster", &ModelBoosterCard::booster);
  registry.Component<ServiceBoosterStateTracker>("ServiceBoosterStateTracker")
      .Field("booster", &ServiceBoosterStateTracker::booster);
}

}  // namespace modules::boosters
