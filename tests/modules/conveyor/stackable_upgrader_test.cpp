/*
 * Checks the upgrader that bakes one stage of a product, along with its rating, its looks and the
 * storage of the chosen look. The baking tests place a product by hand and call Tick or Forward
 * directly, so a frame has to run first wherever Tick needs a time step. The look tests set SkinId
 * or SkinPreview and read the display, the bindings or the prefs. Only the storage test does
 * without the fixture, because it needs two worlds in turn over the same prefs.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/prefs/memory_prefs.h"
#include "modules/conveyor/products/model_stackable_upgradeable.h"
#include "modules/conveyor/stackable_upgrader.h"
#include "tests/modules/conveyor/conveyor_fixture.h"

namespace modules::conveyor {
namespace {

using testing::ConveyorWorld;

class StackableUpgraderTest : public ::testing::Test {
 protected:
  StackableUpgraderTest() : w(prefs) {}

  ModelStackableUpgradeable& ProductAt(const engine::Vec3& position) {
    auto& made = *dynamic_cast<ModelStackableUpgradeable*>(bread().Spawn(*w.world));
    made.Tf().SetPosition(position);
    return made;
  }
  // Defined on first use and then reused, so the products of one test share a single definition,
  // with stage costs 10, 20, 0 and 0.
  stacking::StackableDefinition& bread() {
    if (bread_ == nullptr) bread_ = &w.DefineProduct("bread", {10, 20, 0, 0});
    return *bread_;
  }

  // Declared before the world, which is constructed from it and must be destroyed before it.
  engine::MemoryPrefs prefs;
  ConveyorWorld w;
  stacking::StackableDefinition* bread_ = nullptr;
};

TEST_F(StackableUpgraderTest, InsideItsBoxABuiltUpgraderBakesItsStageOverDurationAndSlows) {
  auto& oven =
      w.MakeUpgrader(&w.Node("oven", 1), StackableUpgradeType::Bake2, {5, 0, 0}, {2, 2, 2});
  oven.duration = 0.5f;
  // Half a unit off the box's centre: being inside is enough, the product need not be on the spot.
  auto& product = ProductAt({5.5f, 0.0f, 0.0f});
  w.Frames(1);  // one frame of 1/60 s is the step

  oven.Tick(product);
  // One frame adds the step divided by the duration: (1/60) / 0.5 is 1/30 of the stage.
  EXPECT_NEAR(product.UpgradeBake2.Value(), (1.0f / 60.0f) / 0.5f, 1e-6f);
  EXPECT_FLOAT_EQ(product.UpgradeBake1.Value(), 0.0f) << "only its own stage";
  EXPECT_FLOAT_EQ(product.SpeedMultiplier, 0.5f);
  EXPECT_TRUE(oven.IsWorking.Value());

  // Counts the Tick made above. The limit of 100 ends the loop if the stage never fills.
  int ticks = 1;
  while (!product.UpgradeDone(StackableUpgradeType::Bake2) && ticks < 100) {
    oven.Tick(product);
    ++ticks;
  }
  EXPECT_NEAR(ticks, 30, 1) << "half a second of frames fills the stage";
  EXPECT_FALSE(oven.IsWorking.Value()) << "done: no longer working";

  // The earlier ticks left the speed at 0.5; putting it back to 1 shows whether a tick on a
  // finished stage slows the product again.
  product.SpeedMultiplier = 1.0f;
  oven.Tick(product);
  EXPECT_FLOAT_EQ(product.SpeedMultiplier, 1.0f) << "a finished stage moves at full speed";
}

TEST_F(StackableUpgraderTest, TickDoesNothingUnbuiltOutsideItsBoxOrOnAFinishedStage) {
  struct Case {
    const char* name;
    int level;
    engine::Vec3 at;
    bool finished;
    bool box;
  };
  // Each row breaks just one of the conditions for baking, so a failure names the check that went
  // missing.
  const Case cases[] = {
      {"unbuilt", 0, {5, 0, 0}, false, true},
      {"never available", -1, {5, 0, 0}, false, true},
      {"outside the box", 1, {7.5f, 0, 0}, false, true},
      {"stage already finished", 1, {5, 0, 0}, true, true},
      {"no box", 1, {5, 0, 0}, false, false},
  };
  // Gives Tick a real time step; otherwise an unchanged stage could simply mean that no time had
  // passed.
  w.Frames(1);
  int i = 0;
  for (const Case& c : cases) {
    // The running number gives each row a node of its own, so levels do not carry over between
    // rows.
    auto& oven = w.MakeUpgrader(&w.Node("oven" + std::to_string(i++), c.level),
                                StackableUpgradeType::Bake1, {5, 0, 0}, {2, 2, 2});
    if (!c.box) oven.hitbox.Reset();
    auto& product = ProductAt(c.at);
    if (c.finished) product.Process(StackableUpgradeType::Bake1, 1.0f);
    // The finished row starts at 1 and the others at 0, so the check compares with the value
    // before the tick.
    const float before = product.UpgradeBake1.Value();
    oven.Tick(product);
    EXPECT_FLOAT_EQ(product.UpgradeBake1.Value(), before) << c.name;
    EXPECT_FLOAT_EQ(product.SpeedMultiplier, 1.0f) << c.name;
    EXPECT_FALSE(oven.IsWorking.Value()) << c.name;
  }
}

TEST_F(StackableUpgraderTest, ForwardCompletesTheStageOnlyWhenBuilt) {
  auto& built =
      w.MakeUpgrader(&w.Node("oven", 1), StackableUpgradeType::Bake1, {0, 0, 0}, {1, 1, 1});
  auto& unbuilt =
      w.MakeUpgrader(&w.Node("topping", 0), StackableUpgradeType::Bake2, {0, 0, 0}, {1, 1, 1});
  auto& product = ProductAt({50, 0, 0});  // far from both boxes
  // Forward looks neither at the box nor at the time step: a single call fills the whole stage.
  built.Forward(product);
  unbuilt.Forward(product);
  EXPECT_TRUE(product.UpgradeDone(StackableUpgradeType::Bake1));
  EXPECT_FLOAT_EQ(product.UpgradeBake2.Value(), 0.0f);
  // Bake1 is full and Bake2 empty, so the cost is 1 x 10 + 0 x 20.
  EXPECT_EQ(product.Cost(), 10);
}

TEST_F(StackableUpgraderTest, RatingScoreFollowsBuildingAndTheRarityOfTheLook) {
  struct Case {
    int level;
    int skin;
    int score;
  };
  // Level 0 scores nothing whatever the look. Once built, looks 0 and 2 score 3 and look 3 scores
  // 5; level 4 scores no more than level 1.
  const Case cases[] = {{0, 3, 0}, {1, 0, 3}, {1, 2, 3}, {1, 3, 5}, {4, 3, 5}};
  int i = 0;
  for (const Case& c : cases) {
    auto& oven = w.MakeUpgrader(&w.Node("oven" + std::to_string(i++), c.level),
                                StackableUpgradeType::Bake1, {0, 0, 0}, {1, 1, 1});
    oven.SkinId().SetValue(c.skin);
    EXPECT_EQ(oven.RatingScore(), c.score) << "level " << c.level << " skin " << c.skin;
  }
}

TEST_F(StackableUpgraderTest, TheDisplayShowsAPreviewOverTheChosenLook) {
  auto& oven =
      w.MakeUpgrader(&w.Node("oven", 1), StackableUpgradeType::Bake1, {0, 0, 0}, {1, 1, 1});
  oven.SkinId().SetValue(1);
  w.Frames(1);
  EXPECT_EQ(oven.SkinDisplay().Value(), 1);
  oven.SkinPreview().SetValue(3);
  w.Frames(1);
  EXPECT_EQ(oven.SkinDisplay().Value(), 3);
  // A preview of 0 means no preview: the display returns to the chosen look 1 and does not show
  // look 0.
  oven.SkinPreview().SetValue(0);
  w.Frames(1);
  EXPECT_EQ(oven.SkinDisplay().Value(), 1);
  // Compares addresses, so a binding has to reach the upgrader's own objects and not copies of
  // them.
  EXPECT_EQ(oven.GetData<int>("SkinDisplay"), &oven.SkinDisplay());
  EXPECT_EQ(oven.GetCommand<int>("BtnPreview"), &oven.BtnPreview());
}

TEST_F(StackableUpgraderTest, JoinsTheSkinnableSetWhileEnabled) {
  auto& oven =
      w.MakeUpgrader(&w.Node("oven", 1), StackableUpgradeType::Bake1, {0, 0, 0}, {1, 1, 1});
  // The set holds its members by interface, so the handle is made from the ISkinnable part of the
  // upgrader.
  const engine::Handle<progression::ISkinnable> self(static_cast<progression::ISkinnable*>(&oven));
  EXPECT_TRUE(StackableUpgrader::Set().Contains(self));
  oven.SetEnabled(false);
  EXPECT_FALSE(StackableUpgrader::Set().Contains(self));
  oven.SetEnabled(true);
  EXPECT_TRUE(StackableUpgrader::Set().Contains(self));
  EXPECT_EQ(oven.Node().Get(), oven.node.Get());
}

TEST(StackableUpgraderSkinTest, TheChosenLookIsStoredPerNodeAndComesBack) {
  engine::MemoryPrefs prefs;
  {
    // The inner scope ends the first world before the second one starts, so the look can only come
    // back through the prefs.
    ConveyorWorld w(prefs);
    auto& oven =
        w.MakeUpgrader(&w.Node("oven", 1), StackableUpgradeType::Bake1, {0, 0, 0}, {1, 1, 1});
    EXPECT_EQ(oven.SkinId().Value(), 0) << "the default look";
    oven.SkinId().SetValue(2);
    // The key is "skin_" plus the node's name. The fallback of -1 tells a missing entry from the
    // default look 0.
    EXPECT_EQ(prefs.GetInt("skin_oven", -1), 2);
  }
  ConveyorWorld again(prefs);
  auto& oven =
      again.MakeUpgrader(&again.Node("oven", 1), StackableUpgradeType::Bake1, {0, 0, 0}, {1, 1, 1});
  auto& other = again.MakeUpgrader(&again.Node("grill", 1), StackableUpgradeType::Bake2, {0, 0, 0},
                                   {1, 1, 1});
  EXPECT_EQ(oven.SkinId().Value(), 2);
  EXPECT_EQ(other.SkinId().Value(), 0) << "looks are kept per node";
  again.Frames(1);
  EXPECT_EQ(oven.SkinDisplay().Value(), 2);
}

}  // namespace
}  // namespace modules::conveyor
