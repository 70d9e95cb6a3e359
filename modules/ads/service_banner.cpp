/*
 * Counts a delay down once the SDK has initialised, then writes every frame whether adverts are
 * allowed into BannerVisible, whose listener turns the value into show and hide calls.
 */
#include "modules/ads/service_banner.h"

#include "engine/world/world.h"
#include "modules/ads/ads_sdk.h"

namespace modules::ads {

bool ServiceBanner::AdsAllowed() const {
  const progression::ProgressionNode* noAds = nodeNoAds.Get();
  // A missing node counts as not bought, so adverts stay allowed.
  return noAds == nullptr || noAds->Level().Value() <= 0;
}

void ServiceBanner::OnCreate() {
  Container().Attach(engine::Handle<ServiceBanner>(this));
  if (sdk::Adverts* adverts = ResolveAdverts()) {
    adverts->LoadBanner(sdk::BannerSize::kStandard, sdk::BannerPosition::kBottom);
    // The same signal the interstitials wait for.
    initialized_ = adverts->OnInitialized([this] { Init(); });
  }
  BannerVisible.AddListener(this, &ServiceBanner::OnVisible);
}

void ServiceBanner::OnDestroy() {
  BannerVisible.RemoveListener(this, &ServiceBanner::OnVisible);
  // The callback captures this object, so the subscription must not outlive it.
  initialized_.Reset();
  Container().Detach(engine::Handle<ServiceBanner>(this));
}

void ServiceBanner::OnStart() {
  AdsTimer = static_cast<float>(bannerDelay.Value());
}

void ServiceBanner::OnUpdate() {
  if (!Initialized) return;
  AdsTimer -= ClampedUnscaledDelta(GetWorld().Time().unscaledDeltaTime);
  // The timer is not restarted: after the delay this runs each frame, so a later no-ads purchase
  // hides the banner.
  if (AdsTimer <= 0.0f) BannerVisible.SetValue(AdsAllowed());
}

void ServiceBanner::OnVisible(const bool& visible) {
  sdk::Adverts* adverts = ResolveAdverts();
  if (adverts == nullptr) return;
  if (visible) {
    adverts->ShowBanner();
  } else {
    adverts->HideBanner();
  }
}

}  // namespace modules::ads
