/*
 * Listens to whichever overlay is registered and moves the interstitial advert forward each time
 * one raises Finished.
 */
#include "modules/new_level_ui/show_interstitial_after_new_level_animation.h"

#include "core/dependency_management/kel_locator.h"
#include "modules/ads/requests/i_interstitial_adverts.h"

namespace modules::new_level_ui {

void ShowInterstitialAfterNewLevelAnimation::OnCreate() {
  link_.Connect([](UiNewLevelAnimation& overlay) {
    std::vector<engine::Subscription> hooks;
    hooks.push_back(overlay.Finished.Subscribe([] {
      using core::dependency_management::KelLocator;
      // Resolved at every finish and not kept, so a service registered later is still found;
      // without one the celebration simply ends.
      if (auto* interstitial = KelLocator::Resolve<ads::IInterstitialAdverts>(true).Get()) {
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
