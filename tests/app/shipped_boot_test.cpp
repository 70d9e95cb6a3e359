/*
 * Boots the real shipped content inside the test process and checks the start-up experience:
 * splash screen, screen fade, the order of analytics against saves, advert services and
 * first-start reporting. The fixture starts a GameHost on a scratch save before each test, and
 * tests advance it by hand in steps of one sixtieth of a second, so nothing moves between calls to
 * Frames. They reach into the running game by object path or through the service locators.
 * Services and objects come up during those frames, so a test has to run some before it looks for
 * them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/game_host.h"
#include "app/paths.h"
#include "app/sim_adverts.h"
#include "core/dependency_management/kel_locator.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "modules/ads/service_banner.h"
#include "modules/ads/service_interstitial.h"
#include "modules/ads/service_rewarded.h"
#include "modules/level_management/manager/service_scene_manager.h"
#include "modules/looting/loot/lootable_definition.h"
#include "modules/looting/loot/service_inventory.h"
#include "modules/screen_fade/screen_fade_model.h"
#include "tests/support/scratch_dir.h"

namespace bistro::app {
namespace {

namespace fs = std::filesystem;
using core::dependency_management::KelLocator;
using modules::level_management::manager::ServiceSceneManager;

// The shipped boot scene, run in-process: what the player sees while the venue loads.
class ShippedBootTest : public ::testing::Test {
 protected:
  void SetUp() override { Boot(); }
  // Kept apart from SetUp so that a test can call it again to restart the game on the same save.
  // The old host is reset first: assigning the new one directly would build it while the old one
  // was still alive on the same save.db.
  void Boot() {
    host.reset();
    RunOptions options;
    options.contentDir = DefaultContentDir().string();
    options.saveFile = (dir / "save.db").string();
    host = std::make_unique<GameHost>(options);
    std::vector<std::string> errors;
    ASSERT_TRUE(host->Start(errors)) << (errors.empty() ? "" : errors.front());
  }
  // Steps the game until the venue is ready, for at most 3600 frames, which is 60 seconds of game
  // time. The manager is looked up again on each pass because it may not exist yet in the first
  // frames.
  void RunUntilReady() {
    for (int i = 0; i < 3600; ++i) {
      const auto* manager = KelLocator::Resolve<ServiceSceneManager>(true).Get();
      if (manager != nullptr && manager->Ready.Value()) return;
      Frames(1);
    }
    FAIL() << "the venue was not ready after a minute";
  }
  // Analytics calls named `call` so far.
  std::vector<sdk::AnalyticsTransport::Record> AnalyticsCalls(const std::string& call) const {
    // Matching records are copied out, so a result stays usable after Boot has replaced the host
    // it came from.
    std::vector<sdk::AnalyticsTransport::Record> found;
    for (const auto& record : host->Sdk().Analytics().Calls().Recent()) {
      if (record.at("call") == call) found.push_back(record);
    }
    return found;
  }
  void TearDown() override { host.reset(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) host->Frame(1.0f / 60.0f);
  }
  // The object found belongs to the current host's world, so a pointer from here must not be used
  // after Boot.
  engine::GameObject* Find(const char* path) { return host->World().Find(path); }

  const test_support::ScratchDir scratch;
  // Initialised from scratch, so it has to stay declared after it.
  const fs::path dir = scratch.Path();
  std::unique_ptr<GameHost> host;
};

TEST_F(ShippedBootTest, SplashShowsItsMessageAndBarUntilTheVenueIsReady) {
  Frames(1);
  engine::GameObject* screen = Find("~ splashscreen ~/Screen");
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->ActiveInHierarchy());
  auto* message = Find("~ splashscreen ~/Screen/Message")->GetComponent<engine::TextLabel>();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->Text(), "PLEASE WAIT");

  auto* bar = Find("~ splashscreen ~/Screen/BarBack/Bar")->GetComponent<engine::Image>();
  ASSERT_NE(bar, nullptr);
  Frames(60);
  // Read after 61 frames, about one second in: the bar must have visibly moved but not be full, as
  // the venue is still loading.
  const float early = bar->FillAmount();
  EXPECT_GT(early, 0.2f);
  EXPECT_LT(early, 1.0f);

  auto* manager = KelLocator::Resolve<ServiceSceneManager>(false).Get();
  ASSERT_NE(manager, nullptr);
  // Stops at the first ready frame, so the checks below see the splash just as the venue takes
  // over, within ten more seconds at most.
  for (int i = 0; i < 600 && !manager->Ready.Value(); ++i) Frames(1);
  ASSERT_TRUE(manager->Ready.Value());
  EXPECT_FALSE(screen->ActiveInHierarchy());
  EXPECT_EQ(host->World().LoadedScene(), 2);
}

TEST_F(ShippedBootTest, ScreenFadeCoversAndBlocksInputWhileFading) {
  Frames(1);
  auto* fade = KelLocator::Resolve<modules::screen_fade::ScreenFadeModel>(false).Get();
  ASSERT_NE(fade, nullptr);
  auto* image = Find("~ screen_fade ~/Image")->GetComponent<engine::Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_FALSE(image->RaycastTarget());
  fade->FadeIn();
  // Half a second of frames, by which time the fade has to be fully opaque.
  Frames(30);
  EXPECT_FLOAT_EQ(image->GetColor().a, 1.0f);
  EXPECT_TRUE(image->RaycastTarget());
}

// Opens the file anew on each call, so it sees only what has been written out by then. A file that
// can't be opened counts as 0 lines.
std::size_t LineCount(const fs::path& file) {
  std::ifstream in(file);
  std::size_t lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  return lines;
}

// A kill between a frame's analytics and its save commit must not leave analytics that
// reports money the save never held: a frame's lines reach the file after its commit.
TEST_F(ShippedBootTest, AnalyticsOfAFrameReachTheFileOnlyAfterItsSaveIsCommitted) {
  const fs::path file = dir / "analytics.jsonl";
  modules::looting::LootableDefinition* money = nullptr;
  for (const auto& asset : host->Library()->Assets()) {
    // Keeps the first lootable definition in library order; the null check stops later ones from
    // replacing it.
    if (money == nullptr) money = dynamic_cast<modules::looting::LootableDefinition*>(asset.Get());
  }
  ASSERT_NE(money, nullptr);
  Frames(30);
  auto* inventory = modules::looting::ServiceInventory::Container().Resolve(false).Get();
  ASSERT_NE(inventory, nullptr);

  const std::size_t linesBefore = LineCount(file);
  std::size_t linesDuringFrame = 0;
  // The hook runs inside Frame, so the loot is received and the file measured while that frame is
  // still unfinished. Its line count must equal the one taken before the frame.
  engine::Subscription hook = host->World().AddEndOfFrameHook([&] {
    inventory->Receive(*money, 25, core::analytics::LootTransactionReason::Progression);
    linesDuringFrame = LineCount(file);
  });
  const std::size_t calls = host->Sdk().Analytics().Calls().Total();
  Frames(1);
  hook.Reset();
  // Without at least one new call the two line counts below would agree even if nothing had been
  // reported.
  ASSERT_GT(host->Sdk().Analytics().Calls().Total(), calls);
  EXPECT_EQ(linesDuringFrame, linesBefore);
  // One line per call: if the total went from 40 to 42, the file must have grown by exactly 2
  // lines.
  EXPECT_EQ(LineCount(file), linesBefore + host->Sdk().Analytics().Calls().Total() - calls);
}

// The advert services are spawned at boot and wired to real nodes: an interstitial brought
// forward, as after a level-up, shows; once no-ads is bought none does.
TEST_F(ShippedBootTest, AnInterstitialBroughtForwardShowsUntilNoAdsIsBought) {
  RunUntilReady();
  using namespace modules::ads;
  ServiceInterstitial* interstitial = ServiceInterstitial::Container().Resolve(true).Get();
  ServiceBanner* banner = ServiceBanner::Container().Resolve(true).Get();
  ASSERT_NE(interstitial, nullptr);
  ASSERT_NE(banner, nullptr);
  EXPECT_NE(ServiceRewarded::Container().Resolve(true).Get(), nullptr);
  ASSERT_NE(interstitial->nodeNoAds.Get(), nullptr);
  EXPECT_EQ(banner->nodeNoAds.Get(), interstitial->nodeNoAds.Get()) << "one purchase for both";

  const AdvertTally tally(host->Sdk().Ads());
  interstitial->Forward();
  Frames(6 * 60);
  EXPECT_EQ(tally.Shown().interstitial, 1);
  interstitial->nodeNoAds.Get()->SetLevel(1, false);
  Frames(10 * 60);  // the one on screen closes
  interstitial->Forward();
  // Longer than the six seconds the first advert was given, so a second one would have had time to
  // show.
  Frames(10 * 60);
  EXPECT_EQ(tally.Shown().interstitial, 1);
}

TEST_F(ShippedBootTest, TheCafesFirstStartIsReportedOncePerDevice) {
  RunUntilReady();
  const auto started = AnalyticsCalls("levelStarted");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started.front().at("level"), 1);
  EXPECT_EQ(AnalyticsCalls("levelCompleted").size(), 1u);
  EXPECT_EQ(host->World().GetPrefs().GetInt("__MaxLevel", 0), 1);
  Boot();  // the next start on the same save
  RunUntilReady();
  // These are the new host's own calls, so an empty list means the save remembered that the start
  // had been reported.
  EXPECT_TRUE(AnalyticsCalls("levelStarted").empty());
}

}  // namespace
}  // namespace bistro::app
