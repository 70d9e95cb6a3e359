/*
 * Drives the advert simulation by hand and checks that the tally counts adverts seen, not adverts
 * requested. Full-screen adverts are followed through the simulation's ticks, the banner through
 * the tally's own Frame.
 */
#include "app/sim_adverts.h"

#include <gtest/gtest.h>

#include "sdk/ads/adverts.h"

namespace bistro::app {
namespace {

TEST(AdvertTallyTest, CountsFullScreenAdvertsThatCameOnScreenAndNotRequestsThatFailed) {
  sdk::Adverts adverts;
  AdvertTally tally(adverts);
  double now = 0.0;
  // Each tick moves the advert clock on by one second.
  const auto tick = [&] {
    now += 1.0;
    adverts.Tick(now);
  };
  adverts.ShowRewarded("Upgrade_Kitchen_1");
  tick();
  // Scripts the outcome of the next interstitial request only; the one after it is filled again.
  adverts.Interstitial().Script().Push(sdk::AdOutcome::kNeverFilled);
  adverts.ShowInterstitial("common");
  tick();
  EXPECT_EQ(tally.Shown().rewarded, 1);
  EXPECT_EQ(tally.Shown().interstitial, 0) << "nothing filled the request";
  adverts.ShowInterstitial("common");
  for (int i = 0; i < 10; ++i) tick();  // on screen for five seconds, then closed
  EXPECT_EQ(tally.Shown().interstitial, 1) << "one advert, however long it stayed";
  adverts.ShowInterstitial("common");
  tick();
  EXPECT_EQ(tally.Shown().interstitial, 2);
  EXPECT_EQ(tally.Shown().rewarded, 1);
}

TEST(AdvertTallyTest, CountsTheBannerEachTimeItComesIntoView) {
  sdk::Adverts adverts;
  AdvertTally tally(adverts);
  adverts.ShowBanner();
  tally.Frame();
  EXPECT_EQ(tally.Shown().banner, 0) << "not loaded: nothing to see";
  adverts.LoadBanner(sdk::BannerSize::kStandard, sdk::BannerPosition::kBottom);
  tally.Frame();
  // A second frame with the banner still in view must not add to the count. Only hiding it and
  // showing it again makes it 2.
  tally.Frame();
  EXPECT_EQ(tally.Shown().banner, 1);
  adverts.HideBanner();
  tally.Frame();
  adverts.ShowBanner();
  tally.Frame();
  EXPECT_EQ(tally.Shown().banner, 2);
  EXPECT_EQ(tally.Shown().rewarded + tally.Shown().interstitial, 0);
}

}  // namespace
}  // namespace bistro::app
