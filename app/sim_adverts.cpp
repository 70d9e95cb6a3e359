/*
 * Tallies adverts by two routes: callbacks count the full-screen kinds as they are shown, while
 * the banner is polled after every frame.
 */
#include "app/sim_adverts.h"

#include "sdk/ads/adverts.h"

namespace bistro::app {

AdvertTally::AdvertTally(sdk::Adverts& adverts)
    : adverts_(adverts),
      bannerVisible_(adverts.GetBanner().Visible()),
      rewarded_(adverts.Rewarded().OnShown([this](const std::string&) { ++counts_.rewarded; })),
      interstitial_(
          adverts.Interstitial().OnShown([this](const std::string&) { ++counts_.interstitial; })) {}

void AdvertTally::Frame() {
  const bool visible = adverts_.GetBanner().Visible();
  // Only a change from hidden to visible counts, so a banner already up at construction adds
  // nothing.
  if (visible && !bannerVisible_) ++counts_.banner;
  bannerVisible_ = visible;
}

}  // namespace bistro::app
