/*
 * Tests rewarded adverts from request to payment, using an SDK whose next advert can be scripted
 * to grant, close early, stay open or never fill. A payment test adds the service, lets a frame
 * run, calls Show with a callback, and runs more frames for the result to arrive. Other tests
 * cover the readiness flag, registration for the component's lifetime and the way a rewarded
 * advert delays the interstitial countdown. A scripted outcome has to be queued before Show, as it
 * decides what that advert does.
 */
#include "modules/ads/service_rewarded.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "modules/ads/service_interstitial.h"
#include "tests/modules/ads/ads_fixture.h"

namespace modules::ads {
namespace {

using testing::AdsWorld;

// One scripted outcome with the rewards the caller should receive and the number of Closed
// signals. An advert that never fills gives neither; one closed early gives the signal alone.
struct RewardedCase {
  const char* name;
  sdk::AdOutcome outcome;
  std::vector<std::string> rewards;
  int closes;
};

class ServiceRewardedOutcome : public ::testing::TestWithParam<RewardedCase> {};

TEST_P(ServiceRewardedOutcome, PaysOnlyAWatchedAdvert) {
  const RewardedCase& c = GetParam();
  AdsWorld w;
  auto& rewarded = w.services->AddComponent<ServiceRewarded>();
  w.Frames(1);
  int closes = 0;
  auto listening = rewarded.Closed.Subscribe([&closes] { ++closes; });
  w.Ads().Rewarded().Script().Push(c.outcome);

  std::vector<std::string> rewards;
  rewarded.Show([&rewards](const std::string& r) { rewards.push_back(r); }, "Upgrade_Kitchen_2");
  EXPECT_TRUE(rewards.empty()) << "the reward waits for the advert";
  w.Frames(10);

  EXPECT_EQ(w.CallCount("showRewarded Upgrade_Kitchen_2"), 1u);
  EXPECT_EQ(rewards, c.rewards);
  EXPECT_EQ(closes, c.closes);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ServiceRewardedOutcome,
    ::testing::Values(RewardedCase{"Granted", sdk::AdOutcome::kGrantThenClose, {"impression"}, 1},
                      RewardedCase{"ClosedEarly", sdk::AdOutcome::kCloseWithoutGrant, {}, 1},
                      RewardedCase{"NeverFilled", sdk::AdOutcome::kNeverFilled, {}, 0}),
    [](const ::testing::TestParamInfo<RewardedCase>& test) {
      return std::string(test.param.name);
    });

// A development build calls back inside Show, so the reward is checked before another frame runs.
// The later frames confirm that no second payment follows, and the log shows that the SDK was not
// asked.
TEST(ServiceRewarded, DevelopmentBuildPaysAtOnceWithoutAnAdvert) {
  AdsWorld w(true);
  auto& rewarded = w.services->AddComponent<ServiceRewarded>();
  w.Frames(1);
  std::vector<std::string> rewards;
  rewarded.Show([&rewards](const std::string& r) { rewards.push_back(r); }, "Offer_daily");
  EXPECT_EQ(rewards, std::vector<std::string>{"impression"});
  w.Frames(10);
  EXPECT_EQ(rewards.size(), 1u);
  EXPECT_EQ(w.CallCount("showRewarded Offer_daily"), 0u);
}

TEST(ServiceRewarded, ReadyFollowsAvailability) {
  AdsWorld w;
  auto& rewarded = w.services->AddComponent<ServiceRewarded>();
  EXPECT_FALSE(rewarded.Ready.Value());
  w.Frames(1);
  EXPECT_TRUE(rewarded.Ready.Value());
  // From here no frames run: the flag has to follow the SDK's notification at once.
  w.Ads().Rewarded().SetAvailable(false);
  EXPECT_FALSE(rewarded.Ready.Value());
  w.Ads().Rewarded().SetAvailable(true);
  EXPECT_TRUE(rewarded.Ready.Value());
}

// A grant pays the caller of the advert it belongs to, once: not a later advert's caller,
// and not again when the SDK repeats itself.
TEST(ServiceRewarded, EachCallbackIsPaidOnceForItsOwnAdvert) {
  AdsWorld w;
  auto& rewarded = w.services->AddComponent<ServiceRewarded>();
  w.Frames(1);
  int first = 0;
  int second = 0;
  // A held advert stays open until the test finishes it, which fixes the moment of the grant.
  w.Ads().Rewarded().Script().Push(sdk::AdOutcome::kHold);
  rewarded.Show([&first](const std::string&) { ++first; }, "Upgrade_Kitchen_1");
  w.Frames(2);
  w.Ads().FinishRewarded(true);
  w.Frames(2);
  EXPECT_EQ(first, 1);

  // The SDK granting again, with nothing asked since, pays nobody.
  w.Ads().Rewarded().Script().Push(sdk::AdOutcome::kGrantThenClose);
  // This goes straight to the SDK and bypasses the service, which has no caller waiting when the
  // grant arrives.
  w.Ads().ShowRewarded("repeat");
  w.Frames(10);
  EXPECT_EQ(first, 1);

  // The next caller's advert is closed early: neither caller is paid.
  w.Ads().Rewarded().Script().Push(sdk::AdOutcome::kCloseWithoutGrant);
  rewarded.Show([&second](const std::string&) { ++second; }, "Upgrade_Kitchen_2");
  w.Frames(10);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST(ServiceRewarded, ReadyStartsFromTheSdksAvailability) {
  AdsWorld w;
  // Availability is lowered before the service exists, so the service must read the current state
  // and not wait for a change.
  w.Ads().Rewarded().SetAvailable(false);
  auto& rewarded = w.services->AddComponent<ServiceRewarded>();
  w.Frames(1);
  EXPECT_FALSE(rewarded.Ready.Value());
  w.Ads().Rewarded().SetAvailable(true);
  EXPECT_TRUE(rewarded.Ready.Value());
}

TEST(ServiceRewarded, RegistersWhileItLives) {
  AdsWorld w;
  auto& rewarded = w.services->AddComponent<ServiceRewarded>();
  EXPECT_EQ(ServiceRewarded::Container().Resolve(true).Get(), &rewarded);
  w.world->DestroyImmediate(rewarded);
  EXPECT_EQ(ServiceRewarded::Container().Resolve(true).Get(), nullptr);
  // The SDK's notifications no longer reach it.
  w.Ads().Rewarded().SetAvailable(false);
  w.Frames(2);
}

TEST(ServiceRewarded, AdvertPushesTheInterstitialBackAtRequestAndClose) {
  AdsWorld w;
  w.Ads().Initialize();
  auto& interstitial = w.services->AddComponent<ServiceInterstitial>();
  interstitial.activator = engine::Handle<progression::ProgressionNode>(&w.activator);
  auto& rewarded = w.services->AddComponent<ServiceRewarded>();
  w.publisher.Remote().MarkLoaded();
  w.Seconds(570);  // 30 s before the first interstitial is due
  ASSERT_FLOAT_EQ(interstitial.TimerActive, 30.0f);

  w.Ads().Rewarded().Script().Push(sdk::AdOutcome::kHold);
  int paid = 0;
  rewarded.Show([&paid](const std::string&) { ++paid; }, "PassiveIncome");
  // The request lifts the wait from 30 s to 120 s, and the 50 s that follow bring it down to 70 s.
  EXPECT_FLOAT_EQ(interstitial.TimerActive, 120.0f);
  w.Seconds(50);  // the interstitial keeps counting behind the rewarded advert
  EXPECT_FLOAT_EQ(interstitial.TimerActive, 70.0f);

  w.Ads().FinishRewarded(true);
  const double closedAt = w.TimeWhen([&] { return paid == 1; }, 5);
  ASSERT_GT(closedAt, 0.0);
  const double shownAt =
      w.TimeWhen([&] { return w.CallCount("showInterstitial common") == 1; }, 300);
  // Closing sets the full 120 s again; without that the interstitial would come about 70 s after
  // the close.
  EXPECT_NEAR(shownAt - closedAt, 120.0, AdsWorld::kFrame);
}

}  // namespace
}  // namespace modules::ads
