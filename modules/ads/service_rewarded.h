#pragma once

#include <functional>
#include <string>

#include "core/dependency_management/kel_locator.h"
#include "core/dependency_management/single_container.h"
#include "core/mvvm/kel_behaviour.h"
#include "core/mvvm/observable_command.h"
#include "core/mvvm/observable_data.h"
#include "engine/objects/subscription.h"
#include "modules/ads/requests/i_rewarded_adverts.h"

namespace modules::ads {

// Shows rewarded adverts on request and tells the caller when the reward is granted.
// Registered in the locator as itself and as the features' IRewardedAdverts.
class ServiceRewarded : public core::mvvm::KelBehaviour, public IRewardedAdverts {
 public:
  using RewardCallback = IRewardedAdverts::RewardCallback;
  static constexpr const char* kImpression = "impression";

  static core::dependency_management::SingleContainer<ServiceRewarded>& Container() {
    return core::dependency_management::KelLocator::Single<ServiceRewarded>();
  }

  // Whether a rewarded advert can be shown.
  core::mvvm::ObservableData<bool> Ready{false};
  // Emitted whenever a rewarded advert closes.
  core::mvvm::ObservableCommand<> Closed;
  // The reward callback of the last Show.
  RewardCallback Callback;

  // `callback` hears "impression" when the reward is granted, nothing when the advert is
  // closed early or never shows. A development build pays at once and shows nothing.
  void Show(RewardCallback callback, const std::string& placementId) override;
  core::mvvm::ObservableData<bool>& Readiness() override { return Ready; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnGranted();
  void OnClosed();
  // Rewarded adverts hold the interstitial back.
  static void PushInterstitialBack();

  engine::Subscription granted_;
  engine::Subscription availability_;
  engine::Subscription closed_;
};

}  // namespace modules::ads
