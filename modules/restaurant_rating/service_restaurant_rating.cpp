/*
 * Adds up the station scores on every update, copies the sum to the node's level and publishes it
 * as LabelRating. The subscription to LabelRating runs OnRating, which derives the other four
 * label values from it. That subscription lasts from enable to disable, while the place in the
 * container is held from creation to destruction.
 */
#include "modules/restaurant_rating/service_restaurant_rating.h"

#include <fmt/format.h>

#include "core/dependency_management/kel_locator.h"
#include "modules/progression/nodes/i_skinnable.h"

namespace modules::restaurant_rating {

core::dependency_management::SingleContainer<ServiceRestaurantRating>&
ServiceRestaurantRating::Container() {
  return core::dependency_management::KelLocator::Single<ServiceRestaurantRating>();
}

const core::mvvm::PropertyTable& ServiceRestaurantRating::Table() {
  // Built once, on the first call, and shared by all instances; it starts from the base class's
  // table so that inherited properties stay reachable.
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table())
          .Add("LabelRating", &ServiceRestaurantRating::LabelRating)
          .Add("LabelRatingDivided", &ServiceRestaurantRating::LabelRatingDivided)
          .Add("LabelRatingNormalized", &ServiceRestaurantRating::LabelRatingNormalized)
          .Add("LabelRatingCounter", &ServiceRestaurantRating::LabelRatingCounter)
          .Add("LabelRatingCounterDivided", &ServiceRestaurantRating::LabelRatingCounterDivided);
  return table;
}

int ServiceRestaurantRating::CurrentRating() {
  int rating = 0;
  for (const auto& handle :
       core::dependency_management::KelLocator::Set<progression::ISkinnable>()) {
    // Handles whose station is gone are skipped, and with no stations the rating is 0.
    if (const progression::ISkinnable* station = handle.Get()) rating += station->RatingScore();
  }
  return rating;
}

void ServiceRestaurantRating::OnCreate() {
  Container().Attach(engine::Handle<ServiceRestaurantRating>(this));
}

void ServiceRestaurantRating::OnDestroy() {
  Container().Detach(engine::Handle<ServiceRestaurantRating>(this));
  rating_.Reset();
}

void ServiceRestaurantRating::OnEnable() {
  rating_ = LabelRating.Subscribe([this](const int& rating) { OnRating(rating); });
}

void ServiceRestaurantRating::OnDisable() {
  rating_.Reset();
}

void ServiceRestaurantRating::OnUpdate() {
  const int rating = CurrentRating();
  progression::ProgressionNode* node = nodeRating.Get();
  // The level is compared first so that an unchanged rating does not call SetLevel on every
  // update.
  if (node != nullptr && node->Level().Value() != rating) node->SetLevel(rating, false);
  // Comes after the node, so whatever listens to LabelRating runs once SetLevel has been called.
  LabelRating.SetValue(rating);
}

void ServiceRestaurantRating::OnRating(int rating) {
  LabelRatingCounter.SetValue(fmt::format("{0}", rating));
  const float divided = divider != 0.0f ? static_cast<float>(rating) / divider : 0.0f;
  LabelRatingDivided.SetValue(divided);
  LabelRatingCounterDivided.SetValue(fmt::format("{0}", divided));
  LabelRatingNormalized.SetValue(
      maxRating != 0 ? static_cast<float>(rating) / static_cast<float>(maxRating) : 0.0f);
}

}  // namespace modules::restaurant_rating
