/*
 * Tests a card that earns money by the device clock, even while the game is closed. The card
 * compares the current time with a collect time kept in the preferences and turns the difference
 * into labels and a payout. Start() begins a run of the game, OpenCard() shows the card in it, and
 * Pass() moves the clock and runs one frame so that the card notices. The preferences and the
 * clock belong to the fixture, so calling Start() again acts as a restart with the same save.
 */
#include "modules/passive_income/model_passive_income_card.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/dependency_management/kel_locator.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/time/time.h"
#include "modules/ads/requests/i_rewarded_adverts.h"
#include "tests/modules/ads/held_rewarded_adverts.h"
#include "tests/modules/looting/looting_fixture.h"

namespace modules::passive_income {
namespace {

using core::analytics::EventPassiveIncomeCollected;
using std::chrono::seconds;

// The device clock and the save outlive each run, as on a phone that is switched off and on.
class PassiveIncomeTest : public ::testing::Test {
 protected:
  // The venue number is part of the key "CollectTime3", which is spelled out in this fixture and
  // in the last test. They have to change together.
  static constexpr int kVenue = 3;

  void Start() {
    // The old run is torn down first. Assigning alone would build the new world while the old one
    // still existed, with both using the same save and clock.
    run_.reset();
    run_ = std::make_unique<looting::testing::LootingWorld>(&prefs_, &clock_);
  }
  // A card over rate 0.5/s, capacity 1000, minimum 100, as a venue window opens it.
  ModelPassiveIncomeCard& OpenCard(float rate = 0.5f, int capacity = 1000, int minGet = 100) {
    engine::GameObject& object = run_->world->CreateObject("Card");
    auto& card = object.AddComponent<ModelPassiveIncomeCard>();
    PassiveIncomeData tier;
    // The currency belongs to the current run, so a card must not be used after the next Start().
    // Open a new one after each restart.
    tier.currencyDefinition = engine::Handle<looting::LootableDefinition>(run_->money.get());
    tier.incomePerSecond = rate;
    tier.capacity = capacity;
    tier.minGet = minGet;
    card.Init(kVenue, tier);
    return card;
  }
  // Time passes on the device; the card sees it at the next frame.
  void Pass(double secondsOnTheClock) {
    clock_.Advance(std::chrono::duration<double>(secondsOnTheClock));
    run_->Frames(1);
  }
  std::vector<EventPassiveIncomeCollected> Collected() const {
    std::vector<EventPassiveIncomeCollected> out;
    for (const auto& record : run_->provider->records) {
      if (const auto* e = std::get_if<EventPassiveIncomeCollected>(&record)) out.push_back(*e);
    }
    return out;
  }
  // Returns -1 while no collect time has been stored.
  int StoredCollectTime() const { return prefs_.GetInt("CollectTime3", -1); }
  int Now() const {
    // Whole seconds since the epoch, the same unit as the stored value, so that the two can be
    // compared for equality.
    return static_cast<int>(
        std::chrono::duration_cast<seconds>(clock_.Now().time_since_epoch()).count());
  }

  engine::MemoryPrefs prefs_;
  // A fixed start makes each run repeatable, and it leaves room in a 32-bit int for the times the
  // tests add.
  engine::ManualWallClock clock_{std::chrono::system_clock::time_point(seconds(1'700'000'000))};
  // Declared last so that it is destroyed first, while the save and the clock it points to still
  // exist.
  std::unique_ptr<looting::testing::LootingWorld> run_;
};

TEST_F(PassiveIncomeTest, LabelsFollowTheClockFromTheFirstShowingToTheCapacity) {
  Start();
  ModelPassiveIncomeCard& card = OpenCard();
  EXPECT_EQ(StoredCollectTime(), Now()) << "a venue starts earning when its card is first shown";
  struct Expected {
    double after;  // seconds since the card was first shown
    const char* amount;
    const char* accumulations;
    const char* fill;
    const char* timeToCollect;
    bool canCollect;
  };
  // At 0.5 per second the minimum of 100 takes 200 seconds, hence "03:20". After 150 seconds there
  // are 75, and 7.5% reads as 8%; after 199 seconds 99.5 is cut to 99. Three hours would earn
  // 5400, but the capacity holds it at 1000.
  const Expected table[] = {
      {0.0, "0", "0/1000", "0%", "03:20", false},
      {150.0, "75", "75/1000", "8%", "00:50", false},
      {199.0, "99", "99/1000", "10%", "00:01", false},
      // 100 of 1000 is 10% exactly: a float product a hair above 10 must not read 11%.
      {200.0, "100", "100/1000", "10%", "00:00", true},
      {3 * 3600.0, "1000", "1000/1000", "100%", "00:00", true},
  };
  double passed = 0.0;
  for (const Expected& e : table) {
    SCOPED_TRACE(e.after);
    // The table counts from the first showing, while Pass() adds to the clock, so only the
    // difference to the previous row is passed on.
    Pass(e.after - passed);
    passed = e.after;
    EXPECT_EQ(card.LabelCurrentAccumulations.Value(), e.amount);
    EXPECT_EQ(card.LabelAccumulations.Value(), e.accumulations);
    EXPECT_EQ(card.LabelFillProgress.Value(), e.fill);
    EXPECT_EQ(card.LabelTimeToCollect.Value(), e.timeToCollect);
    EXPECT_EQ(card.CanCollect.Value(), e.canCollect);
  }
  EXPECT_FLOAT_EQ(card.FillProgress.Value(), 1.0f);
}

TEST_F(PassiveIncomeTest, IncomeKeepsPilingUpWhileTheGameIsClosed) {
  Start();
  OpenCard();
  Pass(40.0);
  const int firstShown = StoredCollectTime();
  run_.reset();  // the game is closed ...
  // 40 seconds before closing and 110 while closed make 150, which gives the same 75 and "00:50"
  // as one unbroken wait.
  clock_.Advance(seconds(110));
  Start();  // ... and opened again 110 s later
  ModelPassiveIncomeCard& card = OpenCard();
  EXPECT_EQ(StoredCollectTime(), firstShown);
  EXPECT_EQ(card.LabelAccumulations.Value(), "75/1000");
  EXPECT_EQ(card.LabelTimeToCollect.Value(), "00:50");
}

TEST_F(PassiveIncomeTest, CollectingPaysTheVenuesCurrencyAndStartsAgainFromNothing) {
  Start();
  ModelPassiveIncomeCard& card = OpenCard();
  // 301 seconds earn 150.5, of which 150 are paid. The stored time then moves to now, so the odd
  // half is not carried over.
  Pass(301.0);
  card.BtnCollect.Emit();
  EXPECT_EQ(run_->Balance(), 150);
  ASSERT_EQ(Collected().size(), 1u);
  EXPECT_EQ(Collected()[0].Amount(), 150);
  EXPECT_FALSE(Collected()[0].IsRewarded());
  const auto loot = run_->provider->Loot();
  ASSERT_EQ(loot.size(), 1u);
  EXPECT_EQ(loot[0]->Reason(), core::analytics::LootTransactionReason::Rewarded);
  EXPECT_FALSE(loot[0]->ReasonReference().has_value());
  EXPECT_EQ(StoredCollectTime(), Now());
  EXPECT_EQ(card.LabelCurrentAccumulations.Value(), "0");
  EXPECT_FALSE(card.CanCollect.Value());
}

TEST_F(PassiveIncomeTest, ARewardedCollectPaysTwiceWhatItReports) {
  Start();
  ads::testing::HeldRewardedAdverts adverts(true);
  auto& slot = core::dependency_management::KelLocator::Single<ads::IRewardedAdverts>();
  // The slot is shared beyond this test while the adverts object is local to it, so the handle is
  // detached again at the end.
  slot.Attach(engine::Handle<ads::IRewardedAdverts>(&adverts));
  ModelPassiveIncomeCard& card = OpenCard();
  Pass(600.0);
  card.BtnRewarded.Emit();
  ASSERT_EQ(adverts.placements, std::vector<std::string>{"PassiveIncomeMultiplier"});
  EXPECT_EQ(run_->Balance(), 0) << "nothing before the advert has been watched";
  // Plays the end of the advert by calling the callback that was held back. 600 seconds earn 300:
  // the event reports that amount, the player receives 600, and the impression's id becomes the
  // reference of the loot record.
  adverts.pending("impression-9");
  EXPECT_EQ(run_->Balance(), 600);
  ASSERT_EQ(Collected().size(), 1u);
  EXPECT_EQ(Collected()[0].Amount(), 300);
  EXPECT_TRUE(Collected()[0].IsRewarded());
  ASSERT_EQ(run_->provider->Loot().size(), 1u);
  EXPECT_EQ(run_->provider->Loot()[0]->ReasonReference(),
            std::optional<std::string>("impression-9"));
  slot.Detach(engine::Handle<ads::IRewardedAdverts>(&adverts));
}

TEST_F(PassiveIncomeTest, AClockMovedBackEarnsNothingForTheLostTimeAndTakesNothingBack) {
  Start();
  ModelPassiveIncomeCard& card = OpenCard();
  Pass(100.0);
  EXPECT_EQ(card.LabelCurrentAccumulations.Value(), "50");
  // The clock now stands 900 seconds before the first showing. The card must take this earlier
  // time as its new start, or it would earn nothing until the clock had caught up.
  clock_.Advance(seconds(-1000));
  run_->Frames(1);
  EXPECT_EQ(card.LabelCurrentAccumulations.Value(), "0") << "never a negative amount";
  EXPECT_EQ(StoredCollectTime(), Now()) << "the earlier time is the new start";
  Pass(60.0);
  EXPECT_EQ(card.LabelCurrentAccumulations.Value(), "30")
      << "earning again at once, not after the clock has caught up";
  card.BtnCollect.Emit();
  // Only the 30 earned in the 60 seconds after the jump are paid; the 50 shown before it are not
  // part of the sum.
  EXPECT_EQ(run_->Balance(), 30);
}

TEST_F(PassiveIncomeTest, AStoredCollectTimeInTheFutureCountsFromNow) {
  // Written before the run starts, so the card finds the future time when it is first opened and
  // not in the middle of a run.
  prefs_.SetInt("CollectTime3", Now() + 5000);
  Start();
  ModelPassiveIncomeCard& card = OpenCard();
  EXPECT_EQ(card.LabelCurrentAccumulations.Value(), "0");
  EXPECT_EQ(StoredCollectTime(), Now());
  Pass(20.0);
  EXPECT_EQ(card.LabelCurrentAccumulations.Value(), "10");
}

}  // namespace
}  // namespace modules::passive_income
