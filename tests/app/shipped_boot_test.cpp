#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/game_host.h"
#include "app/paths.h"
#include "core/dependency_management/kel_locator.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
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
  void SetUp() override {
    RunOptions options;
    options.contentDir = DefaultContentDir().string();
    options.saveFile = (dir / "save.db").string();
    host = std::make_unique<GameHost>(options);
    std::vector<std::string> errors;
    ASSERT_TRUE(host->Start(errors)) << (errors.empty() ? "" : errors.front());
  }
  void TearDown() override { host.reset(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) host->Frame(1.0f / 60.0f);
  }
  engine::GameObject* Find(const char* path) { return host->World().Find(path); }

  const test_support::ScratchDir scratch;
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
  const float early = bar->FillAmount();
  EXPECT_GT(early, 0.2f);
  EXPECT_LT(early, 1.0f);

  auto* manager = KelLocator::Resolve<ServiceSceneManager>(false).Get();
  ASSERT_NE(manager, nullptr);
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
  Frames(30);
  EXPECT_FLOAT_EQ(image->GetColor().a, 1.0f);
  EXPECT_TRUE(image->RaycastTarget());
}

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
    if (money == nullptr) money = dynamic_cast<modules::looting::LootableDefinition*>(asset.Get());
  }
  ASSERT_NE(money, nullptr);
  Frames(30);
  auto* inventory = modules::looting::ServiceInventory::Container().Resolve(false).Get();
  ASSERT_NE(inventory, nullptr);

  const std::size_t linesBefore = LineCount(file);
  std::size_t linesDuringFrame = 0;
  engine::Subscription hook = host->World().AddEndOfFrameHook([&] {
    inventory->Receive(*money, 25, core::analytics::LootTransactionReason::Progression);
    linesDuringFrame = LineCount(file);
  });
  const std::size_t calls = host->Sdk().Analytics().Calls().Total();
  Frames(1);
  hook.Reset();
  ASSERT_GT(host->Sdk().Analytics().Calls().Total(), calls);
  EXPECT_EQ(linesDuringFrame, linesBefore);
  EXPECT_EQ(LineCount(file), linesBefore + host->Sdk().Analytics().Calls().Total() - calls);
}

}  // namespace
}  // namespace bistro::app
