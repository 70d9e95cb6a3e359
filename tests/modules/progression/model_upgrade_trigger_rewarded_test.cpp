#include "modules/progression/model_upgrade_trigger_rewarded.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/dependency_management/kel_locator.h"
#include "modules/ads/requests/i_rewarded_adverts.h"
#include "modules/ads/service_rewarded.h"
#include "tests/modules/ads/held_rewarded_adverts.h"
#include "tests/modules/progression/pad_fixture.h"

namespace modules::progression {
namespace {

using testing::PadAssets;
using testing::PadWorld;

class ModelUpgradeTriggerRewardedTest : public ::testing::Test {
 protected:
  // Member initialisers run before this body, so the pad already exists when the service is
  // created. That CanPay is true in the first test shows that the pad notices a service which
  // arrives after it.
  ModelUpgradeTriggerRewardedTest() {
    rewarded = &w.world->CreateObject("Ads").AddComponent<ads::ServiceRewarded>();
    w.Frames(1);
  }

  // Counts exact matches in the SDK's recent calls, so a request under another placement name
  // leaves the count at 0.
  std::size_t Shown(const std::string& placement) {
    const auto& calls = w.publisher.Ads().Calls().Recent();
    return static_cast<std::size_t>(
        std::count(calls.begin(), calls.end(), "showRewarded " + placement));
  }

  PadAssets assets;
  PadWorld w{assets};
  ads::ServiceRewarded* rewarded = nullptr;
  ModelUpgradeTriggerRewarded& pad = w.AddPad<ModelUpgradeTriggerRewarded>("Pad", 0.0f);
};

TEST_F(ModelUpgradeTriggerRewardedTest, AWatchedAdvertAfterTheFillRaisesTheNodeForFree) {
  EXPECT_TRUE(pad.CanPay.Value());
  w.MoveTo(0.0f);
  // 2.9 seconds stops just short of the three-second fill and the next 0.2 passes it. The
  // placement carries the node's name and its level before the raise, hence the trailing 0.
  w.Seconds(2.9);
  EXPECT_EQ(Shown("Upgrade_Kitchen_0"), 0u);
  EXPECT_TRUE(pad.UpgradeVisible.Value());
  w.Seconds(0.2);
  EXPECT_EQ(Shown("Upgrade_Kitchen_0"), 1u);
  EXPECT_FALSE(pad.UpgradeVisible.Value());
  w.Seconds(1.0);
  EXPECT_EQ(w.Level(), 1);
  EXPECT_EQ(w.StoredLevel(), 1);
  ASSERT_EQ(w.recorder->raises.size(), 1u);
  // The last field is true for a raise that was not bought; the same raise paid with money records
  // false.
  EXPECT_EQ(w.recorder->raises[0], (testing::PadEventRecorder::Raise{"Kitchen", 1, true}));
  EXPECT_EQ(w.recorder->spends, 0);
}

TEST_F(ModelUpgradeTriggerRewardedTest, ALateOrRepeatedGrantRaisesOnce) {
  // Keeps the advert open until FinishRewarded is called, which leaves time to walk away and
  // destroy the pad in between.
  w.publisher.Ads().Rewarded().Script().Push(sdk::AdOutcome::kHold);
  w.MoveTo(0.0f);
  w.Seconds(3.2);
  ASSERT_EQ(Shown("Upgrade_Kitchen_0"), 1u);
  w.MoveTo(PadWorld::kAway);
  w.Seconds(1.0);
  EXPECT_EQ(w.Level(), 0);
  // The player left the venue while the advert played: the grant still pays what was watched.
  w.world->Destroy(pad.Owner());
  // From this frame on `pad` refers to a destroyed object, so the checks below use the node, the
  // service and the recorder instead.
  w.Frames(1);
  w.publisher.Ads().FinishRewarded(true);
  w.Frames(2);
  EXPECT_EQ(w.Level(), 1);
  EXPECT_FALSE(rewarded->Callback) << "a callback pays once";
  // The SDK granting again pays nothing more.
  w.publisher.Ads().Rewarded().Script().Push(sdk::AdOutcome::kGrantThenClose);
  // Asks the SDK directly, past the service, to produce a second grant for the same placement. The
  // service's callback is already empty, so the level stays at 1.
  w.publisher.Ads().ShowRewarded("Upgrade_Kitchen_0");
  w.Frames(10);
  EXPECT_EQ(w.Level(), 1);
  EXPECT_EQ(w.recorder->raises.size(), 1u);
}

TEST_F(ModelUpgradeTriggerRewardedTest, AnAdvertClosedEarlyRaisesNothing) {
  w.publisher.Ads().Rewarded().Script().Push(sdk::AdOutcome::kCloseWithoutGrant);
  w.MoveTo(0.0f);
  w.Seconds(3.2);
  ASSERT_EQ(Shown("Upgrade_Kitchen_0"), 1u);
  w.Seconds(2.0);
  EXPECT_EQ(w.Level(), 0);
  EXPECT_TRUE(w.recorder->raises.empty());
}

TEST_F(ModelUpgradeTriggerRewardedTest, CanPayFollowsTheAdvertService) {
  w.publisher.Ads().Rewarded().SetAvailable(false);
  w.Frames(2);
  EXPECT_FALSE(pad.CanPay.Value());
  w.publisher.Ads().Rewarded().SetAvailable(true);
  w.Frames(2);
  EXPECT_TRUE(pad.CanPay.Value());
  // Losing the service altogether must clear CanPay just as an unavailable advert does.
  w.world->Destroy(rewarded->Owner());
  w.Frames(1);
  EXPECT_FALSE(pad.CanPay.Value());
}

// The pad knows rewarded adverts only by their locator key: whatever is registered there
// decides CanPay and is asked for the advert, and its reward raises the node.
TEST(ModelUpgradeTriggerRewarded, AnyRewardedAdvertsInTheLocatorServeThePad) {
  PadAssets assets;
  PadWorld w(assets);
  ads::testing::HeldRewardedAdverts adverts;
  auto& slot = core::dependency_management::KelLocator::Single<ads::IRewardedAdverts>();
  slot.Attach(engine::Handle<ads::IRewardedAdverts>(&adverts));
  auto& pad = w.AddPad<ModelUpgradeTriggerRewarded>("Pad", 0.0f);
  EXPECT_FALSE(pad.CanPay.Value());
  // No frame runs between this change and the check, so the pad has to follow the observable
  // itself, not poll it on updates.
  adverts.ready.SetValue(true);
  EXPECT_TRUE(pad.CanPay.Value());
  w.MoveTo(0.0f);
  w.Seconds(3.2);
  ASSERT_EQ(adverts.placements, std::vector<std::string>{"Upgrade_Kitchen_0"});
  ASSERT_TRUE(adverts.pending);
  EXPECT_EQ(w.Level(), 0) << "nothing before the reward";
  // Calling the kept callback plays the part of the reward. The level rises within the call, with
  // no frame in between.
  adverts.pending("impression");
  EXPECT_EQ(w.Level(), 1);
  slot.Detach(engine::Handle<ads::IRewardedAdverts>(&adverts));
  EXPECT_FALSE(pad.CanPay.Value()) << "no advert service, no advert";
}

TEST(ModelUpgradeTriggerRewarded, WithoutAnAdvertServiceThePadFillsAndDoesNothing) {
  PadAssets assets;
  PadWorld w(assets);
  auto& pad = w.AddPad<ModelUpgradeTriggerRewarded>("Pad", 0.0f);
  EXPECT_FALSE(pad.CanPay.Value());
  w.MoveTo(0.0f);
  w.Seconds(3.5);
  // Unlike the money pad, which does not fill while CanPay is false, this one fills and hides
  // again, and the missing service just means that no advert is requested.
  EXPECT_FALSE(pad.UpgradeVisible.Value()) << "the fill completed";
  w.Seconds(1.0);
  EXPECT_EQ(w.Level(), 0);
  const auto& calls = w.publisher.Ads().Calls().Recent();
  EXPECT_TRUE(std::none_of(calls.begin(), calls.end(), [](const std::string& call) {
    return call.starts_with("showRewarded");
  }));
}

}  // namespace
}  // namespace modules::progression
