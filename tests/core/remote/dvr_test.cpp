/*
 * Reads remote settings through DVR and through DvrReference objects that find them by name and
 * type. Both depend on the RemoteConfig registered in the locator at the moment of the call, so
 * the fixture attaches one before each of its tests. The last test does without the fixture and
 * reads with no live configuration registered.
 */
#include <gtest/gtest.h>

#include "core/dependency_management/kel_locator.h"
#include "core/remote/dvr.h"
#include "core/remote/dvr_reference.h"
#include "engine/world/world.h"
#include "sdk/remote_config/remote_config.h"

namespace core::remote {
namespace {

using dependency_management::KelLocator;

class DvrTest : public ::testing::Test {
 protected:
  // The locator receives a handle; the fixture keeps ownership of the configuration.
  void SetUp() override { KelLocator::Single<sdk::RemoteConfig>().Attach(engine::Handle(config)); }

  engine::World world;
  sdk::RemoteConfig config;
};

TEST_F(DvrTest, DefaultsOnAFirstStartWithoutRemoteValues) {
  EXPECT_EQ(DVR::BannerDelay().value(), 2000);
  EXPECT_EQ(DVR::InterstitialAfterRv().value(), 120);
  EXPECT_EQ(DVR::InterstitalCooldown().value(), 100);
  EXPECT_EQ(DVR::FirstInterstitial().value(), 600);
  EXPECT_TRUE(DVR::InterstitialEnabled().value());
  EXPECT_TRUE(DVR::VisualChoice().value());
  // Integer keys go to the integer collection, boolean keys to the boolean one.
  EXPECT_NE(
      std::find(config.Calls().begin(), config.Calls().end(), "getInt I_INTERSTITAL_COOLDOWN"),
      config.Calls().end());
  EXPECT_NE(std::find(config.Calls().begin(), config.Calls().end(), "getBool B_VISUAL_CHOICE"),
            config.Calls().end());
}

TEST_F(DvrTest, FetchedValuesReplaceDefaultsForValuesReadBeforeAndAfter) {
  // Held across the fetch on purpose: the value object has to be updated in place for this
  // reference to show 30 instead of the default 600.
  sdk::RemoteValue<int>& before = DVR::FirstInterstitial();
  config.ApplyFetched({{"I_FIRST_INTERSTITIAL", 30}, {"B_INTERSTITIAL_ENABLED", false}});
  EXPECT_EQ(before.value(), 30);
  EXPECT_FALSE(DVR::InterstitialEnabled().value());
  EXPECT_EQ(DVR::BannerDelay().value(), 2000);  // absent remotely: default kept
  EXPECT_TRUE(config.Loaded());
}

TEST_F(DvrTest, ReferencesResolveByNameAndType) {
  DvrReferenceInt banner;
  banner.name = "BannerDelay";
  ASSERT_NE(banner.Observable(), nullptr);
  EXPECT_EQ(banner.Observable(), &DVR::BannerDelay());
  EXPECT_EQ(banner.Value(), DVR::BannerDelay().value());

  // The setting exists but is boolean, so an integer reference does not match it. Observable
  // reports that with null, while Value throws because it has no value to give.
  DvrReferenceInt wrongType;
  wrongType.name = "VisualChoice";
  EXPECT_EQ(wrongType.Observable(), nullptr);
  EXPECT_THROW(wrongType.Value(), std::runtime_error);

  DvrReferenceBool choice;
  choice.name = "VisualChoice";
  EXPECT_EQ(choice.Observable(), &DVR::VisualChoice());

  // An integer setting is not converted for a double reference either.
  DvrReferenceDouble none;
  none.name = "BannerDelay";
  EXPECT_EQ(none.Observable(), nullptr);

  DvrReferenceInt unknown;
  unknown.name = "bannerDelay";  // exact spelling only
  EXPECT_EQ(unknown.Observable(), nullptr);
}

TEST_F(DvrTest, ReferenceLooksUpAgainWhenTheConfigurationIsReplaced) {
  DvrReferenceInt banner;
  banner.name = "BannerDelay";
  ASSERT_NE(banner.Observable(), nullptr);
  {
    sdk::RemoteConfig next;
    next.ApplyFetched({{"I_BANNER_DELAY", 5}});
    // The reference has already resolved against the fixture's configuration, so a pointer kept
    // without checking the registration would still give 2000. This call also displaces that
    // configuration for good: nothing attaches it again after the scope ends.
    KelLocator::Single<sdk::RemoteConfig>().Attach(engine::Handle(next));
    EXPECT_EQ(banner.Value(), 5);  // the locator's configuration of the moment
  }
  // The replacement died: its values are never read through a stale pointer.
  EXPECT_EQ(banner.Observable(), nullptr);
}

// The two ways of reading differ here: a DVR accessor throws, while a reference's Observable gives
// null.
TEST(DvrWithoutConfig, ReadingWithoutARegisteredConfigurationRaises) {
  const engine::World world;
  EXPECT_THROW(DVR::BannerDelay(), std::logic_error);
  DvrReferenceInt banner;
  banner.name = "BannerDelay";
  EXPECT_EQ(banner.Observable(), nullptr);
}

}  // namespace
}  // namespace core::remote
