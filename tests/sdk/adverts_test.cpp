/*
 * Checks the advert service through scripted outcomes and explicit ticks. A show call puts a
 * request to an advert unit, and a later tick tells the unit's listeners what came of it, so the
 * tests advance time by hand and then compare the events a log has gathered. Outcomes come from
 * the unit's script, its queue first and then its default. The last two tests let the world's
 * frames drive the ticks through the Sdk, which works only while the subscription returned by
 * Drive is alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world/world.h"
#include "sdk/ads/adverts.h"
#include "sdk/sdk.h"

namespace sdk {
namespace {

// Everything one advert unit tells its listeners, in order.
class UnitLog {
 public:
  // The callbacks capture this, so a log has to stay where it was built. The tests declare it
  // after the adverts or the Sdk, so it goes first and ends its subscriptions while the unit still
  // exists.
  explicit UnitLog(AdUnit& unit)
      : shown_(unit.OnShown([this](const std::string& p) { events.push_back("shown " + p); })),
        rewarded_(
            unit.OnRewarded([this](const std::string& p) { events.push_back("rewarded " + p); })),
        closed_(unit.OnClosed([this](const std::string& p) { events.push_back("closed " + p); })),
        failed_(unit.OnFailed([this](const std::string& p, const std::string& why) {
          events.push_back("failed " + p + ": " + why);
        })) {}

  // Declared before the subscriptions so that it is built before them and destroyed after them; a
  // callback can't reach a vector that is gone.
  std::vector<std::string> events;

 private:
  engine::Subscription shown_, rewarded_, closed_, failed_;
};

TEST(Adverts, RewardedOutcomesFollowTheQueuedScriptThenTheDefault) {
  // Three outcomes are queued and four adverts are shown: A, B and C use up the queue in order,
  // and D falls to the default, which closes without a reward.
  Adverts ads;
  ads.Rewarded().Script().Push(AdOutcome::kGrantThenClose);
  ads.Rewarded().Script().Push(AdOutcome::kCloseWithoutGrant);
  ads.Rewarded().Script().Push(AdOutcome::kNeverFilled);
  ads.Rewarded().Script().SetDefault(AdOutcome::kCloseWithoutGrant);
  UnitLog log(ads.Rewarded());
  double now = 0.0;
  for (const char* placement : {"A", "B", "C", "D"}) {
    ads.ShowRewarded(placement);
    // The tick finishes one advert before the next is asked for; a request made while one is
    // showing would fail instead.
    ads.Tick(now += 0.1);
  }
  EXPECT_EQ(log.events,
            (std::vector<std::string>{"shown A", "rewarded A", "closed A", "shown B", "closed B",
                                      "failed C: no fill", "shown D", "closed D"}));
  // The call record counts requests, not successes, so C is in it although it was never filled.
  EXPECT_EQ(ads.Calls().Total(), 4u);
  EXPECT_EQ(ads.Calls()[0], "showRewarded A");
}

TEST(Adverts, NothingIsToldInsideTheShowCall) {
  Adverts ads;
  UnitLog log(ads.Rewarded());
  ads.ShowRewarded("Upgrade_Kitchen_2");
  EXPECT_TRUE(log.events.empty());
  // The unit counts as showing from the request on, before any listener has heard of it.
  EXPECT_TRUE(ads.Rewarded().Showing());
  // A tick is enough even when no time passes. With nothing scripted, the advert grants its reward
  // and closes within this one tick.
  ads.Tick(0.0);
  EXPECT_EQ(log.events,
            (std::vector<std::string>{"shown Upgrade_Kitchen_2", "rewarded Upgrade_Kitchen_2",
                                      "closed Upgrade_Kitchen_2"}));
  EXPECT_FALSE(ads.Rewarded().Showing());
}

TEST(Adverts, AHeldAdvertWaitsForThePlayerAndASecondRequestMeanwhileFails) {
  Adverts ads;
  ads.Rewarded().Script().Push(AdOutcome::kHold);
  UnitLog log(ads.Rewarded());
  ads.ShowRewarded("Offer_money");
  // A hundred seconds of ticks bring only the shown event: a held rewarded advert has no time
  // limit that ends it here.
  for (int i = 1; i <= 100; ++i) ads.Tick(i * 1.0);
  // The second request is refused at the next tick and leaves the first advert open, which can
  // still be finished below.
  ads.ShowRewarded("Offer_bot");
  ads.Tick(101.0);
  EXPECT_EQ(log.events,
            (std::vector<std::string>{"shown Offer_money",
                                      "failed Offer_bot: an advert is already showing"}));
  // True grants the reward. The log then has four entries, with the reward third and the close
  // last, so listeners can rely on hearing of the reward before the close.
  ads.FinishRewarded(true);
  ads.Tick(102.0);
  EXPECT_EQ(log.events.back(), "closed Offer_money");
  EXPECT_EQ(log.events[log.events.size() - 2], "rewarded Offer_money");
}

TEST(Adverts, InterstitialsNeverRewardAndCanBeClosedEarly) {
  Adverts ads;
  // Held, so that the close comes from CloseInterstitial and not from the script.
  ads.Interstitial().Script().Push(AdOutcome::kHold);
  UnitLog log(ads.Interstitial());
  ads.ShowInterstitial("common");
  ads.Tick(0.0);
  ads.CloseInterstitial();
  ads.Tick(0.1);
  EXPECT_EQ(log.events, (std::vector<std::string>{"shown common", "closed common"}));
}

TEST(Adverts, AvailabilityListenersHearChangesUntilTheirSubscriptionEnds) {
  Adverts ads;
  std::vector<bool> heard;
  {
    engine::Subscription s =
        ads.Rewarded().OnAvailabilityChanged([&](bool ready) { heard.push_back(ready); });
    // The unit starts out available, so this is a change and is heard. The repeat on the next line
    // changes nothing and is not, which leaves false, true in the list.
    ads.Rewarded().SetAvailable(false);
    ads.Rewarded().SetAvailable(false);
    ads.Rewarded().SetAvailable(true);
  }
  // The subscription ended with the block above, so this real change reaches nobody.
  ads.Rewarded().SetAvailable(false);
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST(Adverts, InitialisationIsToldOnceAndLateListenersHearAtOnce) {
  Adverts ads;
  int early = 0;
  engine::Subscription s = ads.OnInitialized([&] { ++early; });
  EXPECT_FALSE(ads.IsInitialized());
  ads.Initialize();
  ads.Initialize();
  EXPECT_EQ(early, 1);
  int late = 0;
  engine::Subscription t = ads.OnInitialized([&] { ++late; });
  // The late listener was called inside OnInitialized itself; no tick is needed.
  EXPECT_EQ(late, 1);
}

TEST(Adverts, TheBannerShowsOnceLoadedAndEveryCallIsRecorded) {
  Adverts ads;
  // A show before the load is remembered: the banner appears as soon as it is loaded, without a
  // second show call.
  ads.ShowBanner();
  EXPECT_FALSE(ads.GetBanner().Visible());
  ads.LoadBanner(BannerSize::kStandard, BannerPosition::kBottom);
  EXPECT_TRUE(ads.GetBanner().Visible());
  ads.HideBanner();
  EXPECT_FALSE(ads.GetBanner().Visible());
  const std::vector<std::string> calls(ads.Calls().Recent().begin(), ads.Calls().Recent().end());
  EXPECT_EQ(calls, (std::vector<std::string>{"showBanner", "loadBanner", "hideBanner"}));
}

TEST(Adverts, AnInterstitialClosesByItselfAfterFiveSecondsOfRealTime) {
  engine::World world;
  world.SetTimeScale(15.0f);  // game time runs fast; the advert counts real time
  Sdk sdk;
  engine::Subscription drive = sdk.Drive(world);
  UnitLog log(sdk.Ads().Interstitial());
  // Moves the clock to 0.7 s before the request, so the five seconds must be counted from the
  // request and not from the start.
  for (int i = 0; i < 7; ++i) world.Frame(0.1f);

  sdk.Ads().ShowInterstitial("common");
  world.Frame(0.1f);
  EXPECT_EQ(log.events, (std::vector<std::string>{"shown common"}));
  // Asked for at 0.7 s of real time: closed in the frame that reaches 5.7 s, not before.
  for (int i = 0; i < 48; ++i) world.Frame(0.1f);
  // 49 frames since the request make 4.9 s, so the clock stands at 5.6 s. In game time, at 1.5 s a
  // frame, the limit would have passed in the fourth frame.
  EXPECT_EQ(log.events.size(), 1u);
  world.Frame(0.1f);
  EXPECT_EQ(log.events, (std::vector<std::string>{"shown common", "closed common"}));
}

TEST(Adverts, AnEndedDriveStopsTheTicks) {
  engine::World world;
  Sdk sdk;
  UnitLog log(sdk.Ads().Rewarded());
  { engine::Subscription drive = sdk.Drive(world); }
  // The request is accepted, but with the drive ended no frame ticks the adverts, so its events
  // are never delivered.
  sdk.Ads().ShowRewarded("PassiveIncome");
  for (int i = 0; i < 10; ++i) world.Frame(0.1f);
  EXPECT_TRUE(log.events.empty());
}

}  // namespace
}  // namespace sdk
