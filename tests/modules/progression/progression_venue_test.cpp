/*
 * Loads the progression venue from content files and lets scripted buyers pay for nodes as game
 * time passes, then starts a second run over the same preferences. VenueRun brings the parts up in
 * a fixed order: types, library, world, assets, scene and a first frame. ScriptedPurchase takes
 * the place of the player, paying from the inventory and raising its node, and the recorder in the
 * scene keeps the resulting events. The preferences live outside each run and carry the balance
 * and the levels across.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/core_types.h"
#include "core/dependency_management/kel_locator.h"
#include "core/ez_tween/ez_runner.h"
#include "engine/content/content_library.h"
#include "engine/content/type_registry.h"
#include "engine/engine_types.h"
#include "engine/log/log.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/world/world.h"
#include "modules/boosters/boosters_types.h"
#include "modules/boosters/definitions/booster_definition.h"
#include "modules/boosters/model_booster_card.h"
#include "modules/looting/loot/lootable_definition.h"
#include "modules/looting/loot/service_inventory.h"
#include "modules/looting/looting_types.h"
#include "modules/progression/nodes/progression_node.h"
#include "modules/progression/progression_types.h"
#include "tests/modules/progression/progression_fixture.h"

namespace modules::progression {
namespace {

using testing::NodeEventRecorder;
using Heard = NodeEventRecorder::Heard;

// Stands in for an upgrade pad: from `startSeconds` of game time on, once a second, pays
// the node's next step from the inventory and raises the node when the payment went through.
class ScriptedPurchase : public engine::Component {
 public:
  engine::Handle<ProgressionNode> node;
  float startSeconds = 0.0f;
  int bought = 0;

 protected:
  void OnUpdate() override {
    // Attempt n is due at startSeconds + n, so with a start of 1 the attempts fall at 1, 2 and 3
    // seconds, and a late frame does not push the following ones back.
    if (GetWorld().Time().time < startSeconds + static_cast<double>(attempts_)) return;
    // Counted before the checks below, so an attempt that fails uses up its second and the next
    // comes a second later, not on the next frame.
    ++attempts_;
    auto* inventory = looting::ServiceInventory::Container().Resolve(true).Get();
    ProgressionNode* target = node.Get();
    if (inventory == nullptr || target == nullptr) return;
    const NodeLevelInfo* step = target->NextUpgrade();
    // There is nothing to buy when the node has no next step, or when that step has no cost.
    if (step == nullptr || !step->cost.has_value()) return;
    // Payment comes first: a refused payment leaves the level alone, and a node is raised only for
    // money already taken.
    if (!inventory->TryPay(std::span<const looting::LootEntry>(*step->cost))) return;
    target->Upgrade(false);
    ++bought;
  }

 private:
  int attempts_ = 0;
};

// One run of the venue over stored preferences that outlive it.
class VenueRun {
 public:
  explicit VenueRun(engine::MemoryPrefs& prefs) {
    // Registration is completed before the library reads the content, because the files refer to
    // types by their registered names. The recorder and the buyer exist only in this test, so they
    // are added here too.
    engine::RegisterEngineTypes(registry_);
    core::RegisterCoreTypes(registry_);
    looting::RegisterTypes(registry_);
    RegisterTypes(registry_);
    boosters::RegisterTypes(registry_);
    registry_.Component<NodeEventRecorder>("NodeEventRecorder");
    registry_.Component<ScriptedPurchase>("ScriptedPurchase")
        .Field("node", &ScriptedPurchase::node)
        .Field("startSeconds", &ScriptedPurchase::startSeconds);
    library_ = std::make_unique<engine::ContentLibrary>(
        registry_, std::filesystem::path(BISTRO_TEST_FIXTURES) / "progression");
    world_ = std::make_unique<engine::World>(engine::WorldOptions{&prefs});
    tweens_ = std::make_unique<core::ez_tween::EZRunner>(*world_);
    // A failed load leaves a world without a scene, so a caller must check Library().Ok() before
    // using the lookups below.
    if (!library_->Ok()) return;
    // Assets are started before the scene is loaded, so nodes already have their stored levels
    // when the scene's objects come up.
    library_->StartAssets(prefs, world_.get());
    world_->SetScenes(&library_->Scenes());
    world_->LoadScene(0);
    // One frame runs here so that a test finds the scene after its first update.
    world_->Frame(kFrame);
  }
  ~VenueRun() {
    // The reverse of construction. The world was given a pointer to the library's scenes, so the
    // library goes last.
    tweens_.reset();
    world_.reset();
    library_.reset();
  }

  static constexpr float kFrame = 1.0f / 60.0f;
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world_->Frame(kFrame);
  }

  const engine::ContentLibrary& Library() const { return *library_; }
  ProgressionNode& Node(const char* file) {
    return *library_->FindAsset<ProgressionNode>(file).Get();
  }
  // Looks at the whole chain of parents, so an object below a hidden one counts as not shown.
  bool Shown(const char* path) const { return world_->Find(path)->ActiveInHierarchy(); }
  int Money() {
    auto& inventory = *world_->Find("Services")->GetComponent<looting::ServiceInventory>();
    return inventory.GetAmount(
        *library_->FindAsset<looting::LootableDefinition>("assets/money.json").Get());
  }
  const std::vector<Heard>& Events() const {
    return world_->Find("Services")->GetComponent<NodeEventRecorder>()->heard;
  }
  template <class T>
  T& On(const char* path) {
    return *world_->Find(path)->GetComponent<T>();
  }

 private:
  engine::TypeRegistry registry_;
  std::unique_ptr<engine::ContentLibrary> library_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<core::ez_tween::EZRunner> tweens_;
};

TEST(ProgressionVenue, PaidStepsRaiseNodesAndBuildTheirStationsAndSurviveARestart) {
  engine::LogCapture log;
  engine::MemoryPrefs prefs;
  // Enough for the kitchen at 100 and the oven at 50, but not for a further kitchen step at 250.
  prefs.SetInt("__inventory_money-guid", 180);
  {
    VenueRun run(prefs);
    ASSERT_TRUE(run.Library().Ok()) << run.Library().Errors().front().ToString();
    ProgressionNode& kitchen = run.Node("assets/kitchen.json");
    ProgressionNode& oven = run.Node("assets/oven.json");
    EXPECT_EQ(kitchen.Level().Value(), 0);
    // The oven is still below level 0 while the kitchen is unbought. It ends at 1, yet the event
    // list further down holds only its purchase, so leaving -1 is not reported as an upgrade.
    EXPECT_EQ(oven.Level().Value(), -1);
    EXPECT_FALSE(run.Shown("Kitchen/Stove"));
    EXPECT_FALSE(run.Shown("Oven/Body"));
    int kitchenUpgraded = 0;
    // Held in a named local so that the subscription lasts until the end of the scope; a discarded
    // one would stop counting at once.
    const engine::Subscription counting =
        kitchen.Upgraded().Subscribe([&kitchenUpgraded] { ++kitchenUpgraded; });

    run.Frames(300);  // five seconds: the kitchen is bought at 1 s, the oven at 1.5 s

    EXPECT_EQ(kitchen.Level().Value(), 1);
    EXPECT_EQ(oven.Level().Value(), 1);
    EXPECT_EQ(kitchenUpgraded, 1);
    EXPECT_TRUE(run.Shown("Kitchen/Stove"));
    EXPECT_TRUE(run.Shown("Oven/Body"));
    // 100 for the kitchen, 50 for the oven; the kitchen's 250 step stays out of reach.
    EXPECT_EQ(run.Money(), 30);
    // Attempts go on once a second for the rest of the run, and the count must still stand at one.
    EXPECT_EQ(run.On<ScriptedPurchase>("Buyers").bought, 1);
    EXPECT_EQ(run.Events(), (std::vector<Heard>{{"Kitchen", 1, false}, {"Oven", 1, false}}));

    auto& card = run.On<boosters::ModelBoosterCard>("SpeedCard");
    EXPECT_EQ(card.Title.Value(), "Speed");
    EXPECT_FALSE(card.BoosterActive.Value());
  }
  // The default is -99 because -1 is a level a node can really have, as the oven did at the start.
  EXPECT_EQ(prefs.GetInt("node_kitchen-guid", -99), 1);
  EXPECT_EQ(prefs.GetInt("node_oven-guid", -99), 1);
  EXPECT_EQ(prefs.GetInt("__inventory_money-guid", -99), 30);

  // The first run has been destroyed by now, so everything this one knows comes from the
  // preferences.
  VenueRun restarted(prefs);
  EXPECT_EQ(restarted.Node("assets/kitchen.json").Level().Value(), 1);
  EXPECT_EQ(restarted.Node("assets/oven.json").Level().Value(), 1);
  EXPECT_TRUE(restarted.Shown("Kitchen/Stove"));
  EXPECT_TRUE(restarted.Shown("Oven/Body"));
  EXPECT_EQ(restarted.Money(), 30);
  restarted.Frames(120);
  EXPECT_EQ(restarted.Money(), 30);  // nothing more to afford
  // The recorder is new in this run, so an empty list shows that restoring levels raises no
  // upgrade events.
  EXPECT_TRUE(restarted.Events().empty());
  EXPECT_EQ(log.AtLevel(engine::LogLevel::kError).size(), 0u);
}

}  // namespace
}  // namespace modules::progression
