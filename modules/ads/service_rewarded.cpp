#include "modules/ads/service_rewarded.h"

#include <utility>

#include "engine/world/world.h"
#include "modules/ads/ads_sdk.h"
#include "modules/ads/service_interstitial.h"

namespace modules::ads {

void ServiceRewarded::OnCreate() {
  Container().Attach(engine::Handle<ServiceRewarded>(this));
}

void ServiceRewarded::OnDestroy() {
  granted_.Reset();
  availability_.Reset();
  closed_.Reset();
  Container().Detach(engine::Handle<ServiceRewarded>(this));
}

void ServiceRewarded::OnStart() {
  Ready.SetValue(true);
  sdk::Adverts* adverts = ResolveAdverts();
  if (adverts == nullptr) return;
  sdk::AdUnit& unit = adverts->Rewarded();
  granted_ = unit.OnRewarded([this](const std::string&) { OnGranted(); });
  availability_ = unit.OnAvailabilityChanged([this](bool available) { Ready.SetValue(available); });
  closed_ = unit.OnClosed([this](const std::string&) { OnClosed(); });
}

void ServiceRewarded::Show(RewardCallback callback, const std::string& placementId) {
  if (GetWorld().DevBuild()) {
    if (callback) callback(kImpression);
    return;
  }
  PushInterstitialBack();
  if (sdk::Adverts* adverts = ResolveAdverts()) adverts->ShowRewarded(placementId);
  Callback = std::move(callback);
}

void ServiceRewarded::OnGranted() {
  // The callback stays: a late grant still reaches the last caller.
  if (Callback) Callback(kImpression);
}

void ServiceRewarded::OnClosed() {
  Closed.Emit();
  PushInterstitialBack();
}

void ServiceRewarded::PushInterstitialBack() {
  if (ServiceInterstitial* interstitial = ServiceInterstitial::Container().Resolve(true).Get()) {
    interstitial->OnRewarded();
  }
}

}  // namespace modules::ads
