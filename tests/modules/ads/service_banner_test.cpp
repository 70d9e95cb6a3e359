/*
 * Tests when the advert banner appears and disappears, by stepping a simulated world in
 * half-second frames and reading the SDK's own banner. One helper adds the service and wires it,
 * and another runs frames until the banner is visible. Remote values and SDK initialisation go in
 * before or after the service is added, because the delay depends on both.
 */
#include "modules/ads/service_banner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/modules/ads/ads_fixture.h"

namespace modules::ads {
namespace {

using testing::AdsWorld;

class ServiceBannerTest : public ::testing::Test {
 protected:
  ServiceBanner& Make() {
    auto& banner = w.services->AddComponent<ServiceBanner>();
    banner.nodeNoAds = engine::Handle<progression::ProgressionNode>(&w.noAds);
    banner.bannerDelay.name = "BannerDelay";
    return banner;
  }
  // Gives the world clock at the moment the banner shows, not the time waited, and -1 when the
  // limit passes first.
  double ShownAt(double limitSeconds) {
    return w.TimeWhen([&] { return w.Ads().GetBanner().Visible(); }, limitSeconds);
  }

  AdsWorld w;
};

TEST_F(ServiceBannerTest, LoadsHiddenAndShowsAfterTheRemoteDelay) {
  w.Ads().Initialize();
  auto& banner = Make();
  EXPECT_TRUE(w.Ads().GetBanner().Loaded());
  EXPECT_EQ(w.Ads().GetBanner().Position(), sdk::BannerPosition::kBottom);
  EXPECT_EQ(w.CallCount("hideBanner"), 1u);
  EXPECT_NEAR(ShownAt(3000), 2000.0, AdsWorld::kFrame);
  EXPECT_TRUE(banner.BannerVisible.Value());
}

TEST_F(ServiceBannerTest, RemoteOverrideSetsTheDelay) {
  w.publisher.Remote().ApplyFetched({{"I_BANNER_DELAY", 45}});
  w.Ads().Initialize();
  Make();
  EXPECT_NEAR(ShownAt(100), 45.0, AdsWorld::kFrame);
}

TEST_F(ServiceBannerTest, CountsOnlyOnceInitialised) {
  w.publisher.Remote().ApplyFetched({{"I_BANNER_DELAY", 10}});
  Make();
  w.Seconds(100);
  EXPECT_FALSE(w.Ads().GetBanner().Visible());
  w.Ads().Initialize();
  // The 100 s before initialisation are not credited: the banner is due near 110 s on the clock.
  EXPECT_NEAR(ShownAt(100) - 100.0, 10.0, AdsWorld::kFrame);
}

TEST_F(ServiceBannerTest, NoAdsHidesItOnTheNextFrame) {
  w.publisher.Remote().ApplyFetched({{"I_BANNER_DELAY", 5}});
  w.Ads().Initialize();
  auto& banner = Make();
  ASSERT_GT(ShownAt(20), 0.0);
  w.noAds.Level().SetValue(1);
  EXPECT_FALSE(banner.AdsAllowed());
  w.Frames(1);
  EXPECT_FALSE(w.Ads().GetBanner().Visible());
  EXPECT_FALSE(banner.BannerVisible.Value());
}

}  // namespace
}  // namespace modules::ads
