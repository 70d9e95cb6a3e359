/*
 * Makes the three advert services creatable from content under fixed names and binds their
 * configurable fields; the rewarded service has none to bind.
 */
#include "modules/ads/ads_types.h"

#include "engine/content/type_registry.h"
#include "modules/ads/service_banner.h"
#include "modules/ads/service_interstitial.h"
#include "modules/ads/service_rewarded.h"

namespace modules::ads {

void RegisterTypes(engine::TypeRegistry& registry) {
  registry.Component<ServiceRewarded>("ServiceRewarded");
  // What content gives for firstTimeout, activeTimeout and rewardedTimeout is overwritten when the
  // remote values are read, while forwardedTimeout keeps its content value.
  registry.Component<ServiceInterstitial>("ServiceInterstitial")
      .Field("activator", &ServiceInterstitial::activator)
      .Field("nodeNoAds", &ServiceInterstitial::nodeNoAds)
      .Field("firstTimeout", &ServiceInterstitial::firstTimeout)
      .Field("activeTimeout", &ServiceInterstitial::activeTimeout)
      .Field("rewardedTimeout", &ServiceInterstitial::rewardedTimeout)
      .Field("forwardedTimeout", &ServiceInterstitial::forwardedTimeout);
  registry.Component<ServiceBanner>("ServiceBanner")
      .Field("nodeNoAds", &ServiceBanner::nodeNoAds)
      .Field("bannerDelay", &ServiceBanner::bannerDelay);
}

}  // namespace modules::ads
