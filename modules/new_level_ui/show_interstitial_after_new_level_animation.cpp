#include "modules/new_level_ui/show_interstitial_after_new_level_animation.h"

#include "modules/ads/service_interstitial.h"

namespace modules::new_level_ui {

void ShowInterstitialAfterNewLevelAnimation::OnCreate() {
  link_.Connect([](UiNewLevelAnimation& overlay) {
    std::vector<engine::Subscription> hooks;
    hooks.push_back(overlay.Finished.Subscribe([] {
      if (auto* interstitial = ads::ServiceInterstitial::Container().Resolve(true).Get()) {
        interstitial->Forward();
      }
    }));
    return hooks;
  });
}

void ShowInterstitialAfterNewLevelAnimation::OnDestroy() {
  link_.Disconnect();
}

}  // namespace modules::new_level_ui
