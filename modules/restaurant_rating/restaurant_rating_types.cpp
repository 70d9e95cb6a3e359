/*
 * Registers the rating service as a content component, with its node and the two numbers that
 * scale the rating.
 */
#include "modules/restaurant_rating/restaurant_rating_types.h"

#include "engine/content/field_checks.h"
#include "engine/content/type_registry.h"
#include "modules/restaurant_rating/service_restaurant_rating.h"

namespace modules::restaurant_rating {

void RegisterTypes(engine::TypeRegistry& registry) {
  // The rating is divided by both numbers, so the checks ask for values above zero.
  registry.Component<ServiceRestaurantRating>("ServiceRestaurantRating")
      .Field("nodeRating", &ServiceRestaurantRating::nodeRating)
      .Field("divider", &ServiceRestaurantRating::divider, engine::checks::Positive<float>())
      .Field("maxRating", &ServiceRestaurantRating::maxRating, engine::checks::Positive<int>());
}

}  // namespace modules::restaurant_rating
