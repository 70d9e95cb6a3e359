#include "modules/ads/service_rewarded.h"

#include <utility>

#include "engine/world/world.h"
#include "modules/ads/ads_sdk.h"
#include "modules/ads/service_interstitial.h"

namespace modules::ads {

namespace {

engine::Handle<IRewardedAdverts> AsRequests(ServiceRewarded& service) {
  return engine::Handle<IRewardedAdverts>(static_cast<IRewardedAdverts*>(&service));
}

}  // namespace

void ServiceRewarded::OnCreate() {
  Container().Attach(engine::Handle<ServiceRewarded>(this));
  core::dependency_management::KelLocator::Single<IRewardedAdverts>().Attach(AsRequests(*this));
}

void ServiceRewarded::OnDestroy() {
  granted_.Reset();
  availability_.Reset();
  closed_.Reset();
  Container().Detach(engine::Handle<ServiceRewarded>(this));
  core::dependency_management::KelLocator::Single<IRewardedAdverts>().Detach(AsRequests(*this));
}

void ServiceRewarded::OnStart() {
  sdk::Adverts* adverts = ResolveAdverts();
  // Without the SDK there is nothing to watch; the development build grants at once.
  Ready.SetValue(adverts != nullptr ? adverts->Rewarded().Available() : GetWorld().DevBuild());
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
  // Stored before the SDK is asked: an SDK that grants inside the request must reach this
  // caller, not the previous one.
  Callback = std::move(callback);
  if (sdk::Adverts* adverts = ResolveAdverts()) adverts->ShowRewarded(placementId);
}

void ServiceRewarded::OnGranted() {
  // A callback pays once: a late or repeated grant finds nothing to pay.
  RewardCallback pay = std::move(Callback);
  Callback = nullptr;
  if (pay) pay(kImpression);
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
