/*
 * Tests the countdown that paces interstitial adverts: what starts it, freezes it, shortens it and
 * restarts it. The tests add the service to a simulated world, mark the remote configuration
 * loaded or feed it values, then run half-second frames. Outcomes are mainly read from the SDK's
 * call log and the service's remaining time. The countdown needs the remote values, an initialised
 * SDK, a raised activator and a no-ads node that, if set, is at zero.
 */
#include "modules/ads/service_interstitial.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "modules/ads/service_rewarded.h"
#include "modules/joystick/pointer_release.h"
#include "tests/modules/ads/ads_fixture.h"

namespace modules::ads {
namespace {

using testing::AdsWorld;

class CountingJoystick final : public engine::Tracked, public joystick::PointerRelease {
 public:
  void ForcePointerUp() override { ++released; }
  int released = 0;
};

class ServiceInterstitialTest : public ::testing::Test {
 protected:
  // The service over the world's nodes, with the SDK initialised.
  ServiceInterstitial& Make() {
    w.Ads().Initialize();
    auto& service = w.services->AddComponent<ServiceInterstitial>();
    service.activator = engine::Handle<progression::ProgressionNode>(&w.activator);
    service.nodeNoAds = engine::Handle<progression::ProgressionNode>(&w.noAds);
    return service;
  }
  std::size_t Shown() { return w.CallCount("showInterstitial common"); }
  // Compares with the adverts already shown, so it can wait for a second or later one. The result
  // is a clock time, so callers subtract their own starting moment; -1 means none came in time.
  double NextShow(double limitSeconds) {
    const std::size_t before = Shown();
    return w.TimeWhen([&] { return Shown() > before; }, limitSeconds);
  }

  AdsWorld w;
};

// Time scale plays no part: the countdown runs on real time.
class ServiceInterstitialScale : public ::testing::TestWithParam<float> {};

TEST_P(ServiceInterstitialScale, DefaultsPaceTheAdvertsInRealTime) {
  AdsWorld w;
  w.Ads().Initialize();
  auto& service = w.services->AddComponent<ServiceInterstitial>();
  // The no-ads node stays unset in this test, and adverts are still expected.
  service.activator = engine::Handle<progression::ProgressionNode>(&w.activator);
  w.world->SetTimeScale(GetParam());
  w.publisher.Remote().MarkLoaded();
  const auto shown = [&w] { return w.CallCount("showInterstitial common"); };
  int closes = 0;
  auto listening = service.Closed.Subscribe([&closes] { ++closes; });

  // The first advert is due 600 s after the start at either scale; a countdown on scaled time
  // would bring it at 40 s when the scale is 15.
  EXPECT_NEAR(w.TimeWhen([&] { return shown() == 1; }, 1000), 600.0, AdsWorld::kFrame);
  const double closedAt = w.TimeWhen([&] { return closes == 1; }, 60);
  EXPECT_NEAR(closedAt - 600.0, sdk::Adverts::kInterstitialSeconds, AdsWorld::kFrame);
  EXPECT_NEAR(w.TimeWhen([&] { return shown() == 2; }, 1000) - closedAt, 100.0, AdsWorld::kFrame);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, ServiceInterstitialScale, ::testing::Values(1.0f, 15.0f));

TEST_F(ServiceInterstitialTest, WaitsForTheRemoteValuesAndUsesThem) {
  auto& service = Make();
  w.Seconds(1000);
  EXPECT_EQ(Shown(), 0u);
  // Until remote values arrive the timer rests at the largest float, so 1000 s of frames cannot
  // bring it to zero.
  EXPECT_EQ(service.TimerActive, std::numeric_limits<float>::max());

  w.publisher.Remote().ApplyFetched({{"I_FIRST_INTERSTITIAL", 30},
                                     {"I_INTERSTITAL_COOLDOWN", 10},
                                     {"I_INTERSTITIAL_AFTER_RV", 40}});
  const double loadedAt = w.Now();
  EXPECT_EQ(service.firstTimeout, 30);
  EXPECT_EQ(service.activeTimeout, 10);
  EXPECT_EQ(service.rewardedTimeout, 40);
  EXPECT_NEAR(NextShow(100) - loadedAt, 30.0, AdsWorld::kFrame);
  // The next one is counted from the close.
  const double closedAt = w.TimeWhen([&] { return !w.Ads().Interstitial().Showing(); }, 10);
  EXPECT_NEAR(NextShow(100) - closedAt, 10.0, AdsWorld::kFrame);
}

TEST_F(ServiceInterstitialTest, RemoteSwitchTurnsInterstitialsOffButNotRewarded) {
  Make();
  auto& rewarded = w.services->AddComponent<ServiceRewarded>();
  w.publisher.Remote().ApplyFetched({{"B_INTERSTITIAL_ENABLED", false}});
  // 2000 s is well past the default first wait of 600 s, so a missing advert here means that the
  // switch held.
  w.Seconds(2000);
  EXPECT_EQ(Shown(), 0u);

  int paid = 0;
  rewarded.Show([&paid](const std::string&) { ++paid; }, "Offer_x");
  w.Frames(5);
  EXPECT_EQ(paid, 1);
  w.Seconds(500);
  EXPECT_EQ(Shown(), 0u);
}

TEST_F(ServiceInterstitialTest, CountdownHoldsWhileAnyConditionFails) {
  auto& service = Make();
  w.publisher.Remote().MarkLoaded();
  w.Seconds(100);
  ASSERT_FLOAT_EQ(service.TimerActive, 500.0f);

  w.noAds.Level().SetValue(1);
  w.Seconds(1000);
  EXPECT_FLOAT_EQ(service.TimerActive, 500.0f) << "no-ads freezes the timer at once";
  w.noAds.Level().SetValue(0);

  w.activator.Level().SetValue(0);
  w.Seconds(1000);
  EXPECT_FLOAT_EQ(service.TimerActive, 500.0f) << "a lowered activator freezes it";
  w.activator.Level().SetValue(1);

  // The 2000 s spent frozen are not owed afterwards: 10 s of counting takes 500 to 490.
  w.Seconds(10);
  EXPECT_FLOAT_EQ(service.TimerActive, 490.0f);
  EXPECT_EQ(Shown(), 0u);
}

TEST_F(ServiceInterstitialTest, NothingShowsBeforeTheSdkInitialises) {
  auto& service = w.services->AddComponent<ServiceInterstitial>();
  service.activator = engine::Handle<progression::ProgressionNode>(&w.activator);
  w.publisher.Remote().MarkLoaded();
  w.Seconds(700);
  EXPECT_EQ(Shown(), 0u);
  EXPECT_FLOAT_EQ(service.TimerActive, 600.0f);

  w.Ads().Initialize();
  EXPECT_TRUE(service.Initialized);
  // The wait starts in full at initialisation, so the advert comes near 1300 s on the clock.
  EXPECT_NEAR(NextShow(700) - 700.0, 600.0, AdsWorld::kFrame);
}

TEST_F(ServiceInterstitialTest, LongFramesCountAtMostOneSecond) {
  auto& service = Make();
  w.publisher.Remote().MarkLoaded();
  w.Frames(1);
  const float before = service.TimerActive;
  // A single 30 s frame takes just 1 s off the countdown, so a long stall does not use up the
  // wait.
  w.world->Frame(30.0f);
  EXPECT_FLOAT_EQ(before - service.TimerActive, 1.0f);
}

TEST_F(ServiceInterstitialTest, ForwardBringsTheNextOneClose) {
  auto& service = Make();
  w.publisher.Remote().MarkLoaded();
  w.Seconds(10);
  // About 590 s are left at this point, and the call cuts that to about 5 s.
  service.Forward();
  const double forwardedAt = w.Now();
  EXPECT_NEAR(NextShow(100) - forwardedAt, 5.0, AdsWorld::kFrame);
}

TEST_F(ServiceInterstitialTest, ShowingReleasesTheJoystick) {
  CountingJoystick joystick;
  core::dependency_management::KelLocator::Single<joystick::PointerRelease>().Attach(
      engine::Handle<joystick::PointerRelease>(&joystick));
  auto& service = Make();
  w.publisher.Remote().MarkLoaded();
  w.Frames(1);
  // Bringing the advert close keeps the wait below within its 20 s limit.
  service.Forward();
  ASSERT_GT(NextShow(20), 0.0);
  EXPECT_EQ(joystick.released, 1);
}

}  // namespace
}  // namespace modules::ads
