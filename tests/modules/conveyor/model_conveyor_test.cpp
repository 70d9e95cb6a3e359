/*
 * Runs whole conveyors frame by frame and checks what reaches the result piles, when, and at what
 * price. A raw item leaves the input pile, a product takes its place on a branch's belt, upgraders
 * along the way add to its cost, and it lands in that branch's result pile. The tests watch this
 * through pile amounts, the conveyor's entries and the pools. Most build their pieces first and
 * the conveyor last, since building it hands out pile capacities and belt speeds. The later ones
 * cover what holds a conveyor back: empty input, full or locked branches, missing levels and
 * unusable belts or goods.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/dependency_management/kel_locator.h"
#include "engine/log/log.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/ui/text_label.h"
#include "modules/conveyor/model_conveyor.h"
#include "modules/levels_map/data/i_venue_currency.h"
#include "modules/looting/loot/lootable_definition.h"
#include "tests/modules/conveyor/conveyor_fixture.h"

namespace modules::conveyor {
namespace {

using levels_map::data::IVenueCurrency;
using testing::ConveyorWorld;

// Belts run along x from 0 to 10; at 5 units per second a product takes 2 s.
class ModelConveyorTest : public ::testing::Test {
 protected:
  static constexpr float kUnitsPerSecond = 5.0f;

  // Members are initialised in the order they are declared, and each step here needs the one
  // before: the world takes the prefs, the goods come from the world, and the input pile takes the
  // dough. Reordering the fields would break this.
  ModelConveyorTest()
      : w(prefs),
        dough(w.DefineRaw("dough")),
        bread(w.DefineProduct("bread", {10, 20, 0, 0})),
        src(w.MakeBatch(dough, {-2, 0, 0})) {}

  // Different z values give parallel belts of the same length, so that branches differ only in
  // where they lie.
  engine::SplineContainer& Belt(float z = 0.0f) { return w.MakePath({{0, 0, z}, {10, 0, z}}); }

  ModelStackableUpgradeable* Product(const ConveyorEntry& entry) { return entry.Stackable.Get(); }

  engine::MemoryPrefs prefs;
  ConveyorWorld w;
  stacking::StackableDefinition& dough;
  stacking::StackableDefinition& bread;
  stacking::ModelStackableBatch& src;
};

TEST_F(ModelConveyorTest, ProductsTravelTheirBeltAndLandInItsResultPile) {
  auto& result = w.MakeBatch(bread, {12, 0, 0});
  auto& belt = Belt();
  w.Fill(src, 3);
  auto& conveyor = w.MakeConveyor(src, kUnitsPerSecond, 5, [&](ModelConveyor& c) {
    c.branches.push_back(ConveyorWorld::Branch(belt, result));
  });
  int finished = 0;
  auto counting = conveyor.EntryFinished.Subscribe([&] { ++finished; });
  // Piles are made without a capacity of their own; building the conveyor gives its value to the
  // input and to the result pile.
  EXPECT_EQ(src.Capacity.Value(), 5);
  EXPECT_EQ(result.Capacity.Value(), 5);
  EXPECT_FLOAT_EQ(conveyor.branches[0].PathLength, 10.0f);
  // ConveyorSpeed is in belt lengths per second: 5 units per second over 10 units is 0.5.
  EXPECT_FLOAT_EQ(conveyor.branches[0].ConveyorSpeed, 0.5f);

  w.Frames(1);
  ASSERT_EQ(conveyor.Entries().size(), 1u);
  EXPECT_EQ(src.Amount.Value(), 2);
  EXPECT_EQ(w.PoolReady(dough), 1u) << "the raw item went back to its pool";
  EXPECT_TRUE(conveyor.IsWorking.Value());

  w.Seconds(1.0f);
  const engine::Vec3 midway = Product(conveyor.Entries()[0])->Tf().Position();
  // After about one second the product is halfway. The tolerance of 0.2 allows for two frames of
  // travel, each 5 / 60 = 0.083 units.
  EXPECT_NEAR(midway.x, 5.0f, 0.2f);
  EXPECT_NEAR(midway.z, 0.0f, 1e-4f);
  EXPECT_NEAR(conveyor.Entries()[0].Progress, 0.5f, 0.02f);
  EXPECT_EQ(result.Amount.Value(), 0);

  // The products start at about 0, 2 and 4 s, so the last lands near 6 s. By now about 6.5 s have
  // passed in all.
  w.Seconds(5.5f);  // three products, 2 s apart, 2 s each
  EXPECT_EQ(result.Amount.Value(), 3);
  EXPECT_EQ(finished, 3);
  EXPECT_EQ(src.Amount.Value(), 0);
  EXPECT_TRUE(conveyor.Entries().empty());
  EXPECT_FALSE(conveyor.IsWorking.Value());
  EXPECT_EQ(w.PoolReady(dough), 3u);
  // The result must hold products made from its own definition, not the raw items moved across.
  for (const auto& item : result.Content()) {
    EXPECT_NE(dynamic_cast<ModelStackableUpgradeable*>(item.Get()), nullptr);
  }
}

TEST_F(ModelConveyorTest, AWorkingUpgraderHalvesTheSpeedUntilItsStageIsFull) {
  auto& result = w.MakeBatch(bread, {12, 0, 0});
  auto& belt = Belt();
  // A long box, x from 2 to 8: the stage fills well before the product leaves it.
  auto& oven =
      w.MakeUpgrader(&w.Node("oven", 1), StackableUpgradeType::Bake1, {5, 0, 0}, {6, 2, 2});
  w.Fill(src, 1);
  auto& conveyor = w.MakeConveyor(src, kUnitsPerSecond, 5, [&](ModelConveyor& c) {
    c.branches.push_back(ConveyorWorld::Branch(belt, result, {&oven}));
  });
  w.Frames(1);
  ASSERT_EQ(conveyor.Entries().size(), 1u);
  ModelStackableUpgradeable* product = Product(conveyor.Entries()[0]);

  // A full step is 5 / 60 = 0.083 units and a slowed one 0.042, far enough apart for the tolerance
  // of 0.001. At half speed one second of baking covers 2.5 units, from x 2 to about 4.5, which
  // leaves plenty of box to cross at full speed.
  const float fullStep = kUnitsPerSecond * ConveyorWorld::kFrame;
  int framesBaking = 0;
  bool sawSlow = false;
  bool sawFastInsideAfterwards = false;
  float x = product->Tf().Position().x;
  while (!conveyor.Entries().empty()) {
    // Read before the frame runs, so it tells whether the stage was still open when the step
    // began.
    const bool baking = !product->UpgradeDone(StackableUpgradeType::Bake1);
    w.Frames(1);
    // On landing the entry is gone and the belt no longer sets the product's position, so that
    // last step is not measured.
    if (conveyor.Entries().empty()) break;
    const float nx = product->Tf().Position().x;
    const float step = nx - x;
    // Keeps 0.1 clear of both ends of the box, more than one full step, so that no measured step
    // is partly outside it.
    if (x > 2.1f && nx < 7.9f) {
      // The frame in which the stage fills passes neither check: it began while baking but ends at
      // 1, so its step may be either speed or a mix.
      if (baking && product->UpgradeBake1.Value() < 1.0f) {
        EXPECT_NEAR(step, fullStep * 0.5f, 1e-3f) << "at x " << x;
        sawSlow = true;
      }
      if (!baking) {
        EXPECT_NEAR(step, fullStep, 1e-3f) << "at x " << x;
        sawFastInsideAfterwards = true;
      }
    }
    // Counts frames that began with the stage unfinished and show progress, the filling frame
    // included. One second at 60 frames a second gives about 60.
    if (product->UpgradeBake1.Value() > 0.0f && baking) ++framesBaking;
    x = nx;
  }
  EXPECT_TRUE(sawSlow);
  EXPECT_TRUE(sawFastInsideAfterwards);
  EXPECT_NEAR(framesBaking, 60, 2) << "a stage takes `duration` (1 s) inside the box";
  EXPECT_FALSE(oven.IsWorking.Value());
  ASSERT_EQ(result.Amount.Value(), 1);
  EXPECT_EQ(dynamic_cast<ModelStackableUpgradeable*>(result.Content()[0].Get())->Cost(), 10);
}

// Each case builds its own prefs and world, so the topping's level and the pools of one case
// cannot reach the next.
TEST(ModelConveyorCostTest, AProductIsWorthTheFullStagesOfTheBuiltUpgradersOnly) {
  struct Case {
    int topping;  // level of the Bake2 upgrader's node
    int cost;
  };
  // With the topping unbuilt only the oven's 10 counts; built, it adds its whole 20 for 30. Its
  // box is 0.2 units long, so even at half speed the product is inside for only 0.08 s of a
  // one-second stage. The price therefore depends on which upgraders are built, not on the time
  // spent in their boxes.
  for (const Case c : {Case{0, 10}, Case{1, 30}}) {
    engine::MemoryPrefs prefs;
    ConveyorWorld w(prefs);
    auto& dough = w.DefineRaw("dough");
    auto& bread = w.DefineProduct("bread", {10, 20, 0, 0});
    auto& src = w.MakeBatch(dough, {-2, 0, 0});
    auto& result = w.MakeBatch(bread, {12, 0, 0});
    auto& belt = w.MakePath({{0, 0, 0}, {10, 0, 0}});
    auto& oven =
        w.MakeUpgrader(&w.Node("oven", 1), StackableUpgradeType::Bake1, {3, 0, 0}, {2, 2, 2});
    // A box the product passes far too quickly to finish in.
    auto& topping = w.MakeUpgrader(&w.Node("topping", c.topping), StackableUpgradeType::Bake2,
                                   {7, 0, 0}, {0.2f, 2, 2});
    w.Fill(src, 2);
    w.MakeConveyor(src, 5.0f, 5, [&](ModelConveyor& conveyor) {
      conveyor.branches.push_back(ConveyorWorld::Branch(belt, result, {&oven, &topping}));
    });
    // At half speed the oven's 2 units take 0.8 s, so a trip lasts roughly 2.5 s. The second
    // product starts at about 2 s and lands well before 7 s.
    w.Seconds(7.0f);
    ASSERT_EQ(result.Amount.Value(), 2) << "topping level " << c.topping;
    for (const auto& item : result.Content()) {
      EXPECT_EQ(dynamic_cast<ModelStackableUpgradeable*>(item.Get())->Cost(), c.cost)
          << "topping level " << c.topping;
    }
  }
}

// The levels map as the conveyor sees it.
class FakeVenue : public engine::Tracked, public IVenueCurrency {
 public:
  bool TryGetCurrentLootableDefinition(
      engine::Handle<looting::LootableDefinition>& definition) const override {
    if (money == nullptr) return false;
    definition = engine::Handle<looting::LootableDefinition>(money);
    return true;
  }
  looting::LootableDefinition* money = nullptr;
};

TEST_F(ModelConveyorTest, EachBranchLabelShowsWhatItsBuiltUpgradersAdd) {
  looting::LootableDefinition coins;
  coins.iconLabel = "coin";
  auto& result = w.MakeBatch(bread, {12, 0, 0});
  auto& belt = Belt();
  auto& ovenNode = w.Node("oven", 0);
  auto& toppingNode = w.Node("topping", 0);
  auto& oven = w.MakeUpgrader(&ovenNode, StackableUpgradeType::Bake1, {3, 0, 0}, {1, 1, 1});
  auto& topping = w.MakeUpgrader(&toppingNode, StackableUpgradeType::Bake2, {6, 0, 0}, {1, 1, 1});
  engine::TextLabel* label = nullptr;
  w.Build("Label", {5, 2, 0},
          [&](engine::GameObject& o) { label = &o.AddComponent<engine::TextLabel>(); });
  auto& conveyor = w.MakeConveyor(src, kUnitsPerSecond, 5, [&](ModelConveyor& c) {
    c.currency = engine::Handle<looting::LootableDefinition>(&coins);
    c.branches.push_back(ConveyorWorld::Branch(belt, result, {&oven, &topping}));
    c.branches[0].costLabel = engine::Handle<engine::TextLabel>(label);
  });
  // MakeConveyor builds at level 1, so the level is taken back here, before the first frame.
  conveyor.node->SetLevel(0, false);  // the label does not wait for the conveyor

  w.Frames(1);
  EXPECT_EQ(conveyor.MoneyIconName(), "<sprite name=coin>");
  EXPECT_EQ(label->Text(), "0 <sprite name=coin>");
  // Raising the second upgrader alone shows that the label adds up the built ones wherever they
  // stand: 20 now, then 10 + 20 = 30 with the oven. A frame runs after each change before the
  // label is read.
  toppingNode.SetLevel(1, false);
  w.Frames(1);
  EXPECT_EQ(label->Text(), "20 <sprite name=coin>");
  ovenNode.SetLevel(1, false);
  w.Frames(1);
  EXPECT_EQ(label->Text(), "30 <sprite name=coin>");
  EXPECT_EQ(conveyor.BuildProductCost(0), "30 <sprite name=coin>");
  EXPECT_TRUE(result.Content().empty()) << "the label made no product";
}

TEST_F(ModelConveyorTest, TheCurrentVenuesMoneyNamesTheIconWhenTheMapKnowsIt) {
  looting::LootableDefinition coins;
  coins.iconLabel = "coin";
  looting::LootableDefinition gems;
  gems.iconLabel = "gem";
  FakeVenue venue;
  venue.money = &gems;
  // The cast picks the interface part of the object, which the locator stores. The locator is
  // reached through a static call and is not tied to this world, so the same handle has to be
  // detached at the end or later tests would find a venue that is gone.
  core::dependency_management::KelLocator::Single<IVenueCurrency>().Attach(
      engine::Handle<IVenueCurrency>(static_cast<IVenueCurrency*>(&venue)));
  auto& result = w.MakeBatch(bread, {12, 0, 0});
  auto& belt = Belt();
  auto& conveyor = w.MakeConveyor(src, kUnitsPerSecond, 5, [&](ModelConveyor& c) {
    c.currency = engine::Handle<looting::LootableDefinition>(&coins);
    c.branches.push_back(ConveyorWorld::Branch(belt, result));
  });
  w.Frames(1);
  // The conveyor's own currency is set to coins, so seeing the gem proves that the venue's answer
  // comes first.
  EXPECT_EQ(conveyor.MoneyIconName(), "<sprite name=gem>");
  EXPECT_EQ(conveyor.BuildProductCost(0), "0 <sprite name=gem>");
  core::dependency_management::KelLocator::Single<IVenueCurrency>().Detach(
      engine::Handle<IVenueCurrency>(static_cast<IVenueCurrency*>(&venue)));
}

TEST_F(ModelConveyorTest, TwoOpenBranchesTakeTurnsAtMostOneProductEveryCooldown) {
  auto& first = w.MakeBatch(bread, {12, 0, 0});
  auto& second = w.MakeBatch(bread, {12, 0, 4});
  auto& beltA = Belt(0.0f);
  auto& beltB = Belt(4.0f);
  w.Fill(src, 4);
  auto& conveyor = w.MakeConveyor(src, kUnitsPerSecond, 5, [&](ModelConveyor& c) {
    c.branches.push_back(ConveyorWorld::Branch(beltA, first));
    c.branches.push_back(ConveyorWorld::Branch(beltB, second));
  });
  std::vector<int> branches;
  std::vector<double> times;
  int waiting = src.Amount.Value();
  for (int frame = 0; frame < 60 * 9; ++frame) {
    w.Frames(1);
    // A drop in the input pile marks the frame in which a product started. Its entry is the last
    // in the list, so back() tells which branch it took.
    if (src.Amount.Value() < waiting) {
      branches.push_back(conveyor.Entries().back().Branch);
      times.push_back(w.world->Time().time);
    }
    waiting = src.Amount.Value();
  }
  ASSERT_EQ(branches, (std::vector<int>{1, 0, 1, 0})) << "the first product goes to branch 1";
  for (std::size_t i = 1; i < times.size(); ++i) {
    // Starts may not come early, apart from rounding, and may be late by at most two and a half
    // frames, because they can only happen on a frame. With starts near 0, 2, 4 and 6 s, the last
    // product lands around 8 s, inside the 9 s loop.
    EXPECT_GE(times[i] - times[i - 1], 2.0 - 1e-6);
    EXPECT_LT(times[i] - times[i - 1], 2.0 + 2.5 / 60.0);
  }
  EXPECT_EQ(first.Amount.Value(), 2);
  EXPECT_EQ(second.Amount.Value(), 2);
}

TEST_F(ModelConveyorTest, ALockedBranchAndAFullPileHoldBack) {
  auto& open = w.MakeBatch(bread, {12, 0, 0});
  auto& gated = w.MakeBatch(bread, {12, 0, 4});
  auto& beltA = Belt(0.0f);
  auto& beltB = Belt(4.0f);
  auto& gate = w.Node("second-belt", 0);
  w.Fill(src, 3);
  // Two products already lie in this pile and the conveyor's capacity is 2, so the only unlocked
  // branch has no room from the start.
  w.Fill(open, 2);
  auto& conveyor = w.MakeConveyor(src, kUnitsPerSecond, 2, [&](ModelConveyor& c) {
    c.branches.push_back(ConveyorWorld::Branch(beltA, open));
    c.branches.push_back(ConveyorWorld::Branch(beltB, gated));
    c.branches[1].unlockNode = engine::Handle<progression::ProgressionNode>(&gate);
  });
  EXPECT_FALSE(conveyor.branches[1].IsUnlocked());
  w.Seconds(6.0f);
  EXPECT_EQ(src.Amount.Value(), 3) << "one branch full, the other locked";
  EXPECT_TRUE(conveyor.Entries().empty());
  EXPECT_EQ(open.Amount.Value(), 2);

  gate.SetLevel(1, false);
  // One second is shorter than both the cooldown and the trip along the belt, so exactly one
  // product has started and it is still on its way.
  w.Seconds(1.0f);
  EXPECT_EQ(src.Amount.Value(), 2);
  ASSERT_EQ(conveyor.Entries().size(), 1u);
  EXPECT_EQ(conveyor.Entries()[0].Branch, 1);
  EXPECT_EQ(open.Amount.Value(), 2);
}

TEST_F(ModelConveyorTest, AnEmptyInputStartsNothing) {
  auto& result = w.MakeBatch(bread, {12, 0, 0});
  auto& belt = Belt();
  auto& conveyor = w.MakeConveyor(src, kUnitsPerSecond, 5, [&](ModelConveyor& c) {
    c.branches.push_back(ConveyorWorld::Branch(belt, result));
  });
  w.Seconds(3.0f);
  EXPECT_TRUE(conveyor.Entries().empty());
  // Had idle attempts charged the cooldown, goods arriving now would have to wait for it; instead
  // the very next frame starts a product.
  EXPECT_EQ(conveyor.SpawnReadyTime(), 0.0) << "no product, no cooldown";
  w.Fill(src, 1);
  w.Frames(1);
  EXPECT_EQ(conveyor.Entries().size(), 1u);
}

TEST_F(ModelConveyorTest, AnUnbuiltConveyorMovesNothing) {
  auto& result = w.MakeBatch(bread, {12, 0, 0});
  auto& belt = Belt();
  w.Fill(src, 2);
  auto& conveyor = w.MakeConveyor(src, kUnitsPerSecond, 5, [&](ModelConveyor& c) {
    c.branches.push_back(ConveyorWorld::Branch(belt, result));
  });
  // The conveyor was made at level 1 and is lowered before any frame has run, so it has had no
  // chance to take an item.
  conveyor.node->SetLevel(0, false);
  w.Seconds(5.0f);
  EXPECT_EQ(src.Amount.Value(), 2);
  EXPECT_TRUE(conveyor.Entries().empty());
  conveyor.node->SetLevel(1, false);
  w.Frames(1);
  EXPECT_EQ(conveyor.Entries().size(), 1u);
}

TEST_F(ModelConveyorTest, CapacityAndSpeedFollowTheirNodes) {
  auto& result = w.MakeBatch(bread, {12, 0, 0});
  auto& belt = Belt();
  auto& capacityNode = w.Node("conveyor-capacity", 0);
  auto& speedNode = w.Node("conveyor-speed", 0);
  auto& conveyor = w.MakeConveyor(src, kUnitsPerSecond, 5, [&](ModelConveyor& c) {
    c.capacity.node = engine::Handle<progression::ProgressionNode>(&capacityNode);
    // The node's level picks the entry: level 0 gives capacity 3 and speed 5, level 1 gives 6 and
    // 20. These lists replace the single values that MakeConveyor put in.
    c.capacity.levels = {3, 6};
    c.speed.node = engine::Handle<progression::ProgressionNode>(&speedNode);
    c.speed.levels = {5.0f, 20.0f};
    c.branches.push_back(ConveyorWorld::Branch(belt, result));
  });
  int feedback = 0;
  auto counting = conveyor.ConveyorUpgradeFeedback.Subscribe([&] { ++feedback; });
  EXPECT_EQ(src.Capacity.Value(), 3);
  EXPECT_EQ(result.Capacity.Value(), 3);
  EXPECT_FLOAT_EQ(conveyor.branches[0].ConveyorSpeed, 0.5f);

  capacityNode.SetLevel(1, false);
  speedNode.SetLevel(1, false);
  // No frame has run since the levels changed, so capacity and speed must follow at once; 20 units
  // per second over 10 units is 2. The feedback count is read after a frame and expects one event
  // for each of the two nodes.
  EXPECT_EQ(src.Capacity.Value(), 6);
  EXPECT_EQ(result.Capacity.Value(), 6);
  EXPECT_FLOAT_EQ(conveyor.branches[0].ConveyorSpeed, 2.0f);
  w.Frames(1);
  EXPECT_EQ(feedback, 2);
  // Compares addresses: the named command must be the capacity node's own event, not a copy or the
  // speed node's.
  EXPECT_EQ(conveyor.GetCommand("ConveyorUpgraded"), &capacityNode.Upgraded());
}

TEST_F(ModelConveyorTest, WithoutBranchesTheConveyorDoesNothing) {
  w.Fill(src, 2);
  // Capturing starts before the conveyor is made, so errors logged while it starts up are caught
  // too.
  engine::LogCapture log;
  auto& conveyor = w.MakeConveyor(src, kUnitsPerSecond, 5, [](ModelConveyor&) {});
  w.Seconds(3.0f);
  EXPECT_EQ(src.Amount.Value(), 2);
  EXPECT_TRUE(conveyor.Entries().empty());
  EXPECT_FALSE(conveyor.IsWorking.Value());
  EXPECT_TRUE(log.AtLevel(engine::LogLevel::kError).empty());
}

// Speed in belt lengths has the path length as its divisor, so a length of zero must give a speed
// of 0 and not infinity or NaN. Such a branch must also leave the raw goods where they are.
TEST_F(ModelConveyorTest, ABeltWithoutLengthTakesNothing) {
  struct Case {
    const char* name;
    std::vector<engine::Vec3> knots;
    bool path;
  };
  const Case cases[] = {
      {"one knot", {{3, 0, 0}}, true},
      {"two knots in one place", {{3, 0, 0}, {3, 0, 0}}, true},
      {"no path", {}, false},
  };
  for (const Case& c : cases) {
    auto& result = w.MakeBatch(bread, {12, 0, 0});
    auto& belt = w.MakePath(c.knots);
    // Each case gets its own input, because the two items that stay behind would otherwise add to
    // the next case's count.
    auto& input = w.MakeBatch(dough, {-2, 0, 0});
    w.Fill(input, 2);
    engine::LogCapture log;
    auto& conveyor = w.MakeConveyor(input, kUnitsPerSecond, 5, [&](ModelConveyor& conv) {
      conv.branches.push_back(ConveyorWorld::Branch(belt, result));
      // The belt is built in this case too, just without knots; clearing the handle is what leaves
      // the branch with no path.
      if (!c.path) conv.branches[0].path.Reset();
    });
    w.Seconds(3.0f);
    EXPECT_FLOAT_EQ(conveyor.branches[0].PathLength, 0.0f) << c.name;
    EXPECT_FLOAT_EQ(conveyor.branches[0].ConveyorSpeed, 0.0f) << c.name;
    EXPECT_FALSE(std::isnan(conveyor.branches[0].ConveyorSpeed)) << c.name;
    EXPECT_EQ(input.Amount.Value(), 2) << c.name;
    EXPECT_TRUE(conveyor.Entries().empty()) << c.name;
    EXPECT_EQ(result.Amount.Value(), 0) << c.name;
    EXPECT_TRUE(log.AtLevel(engine::LogLevel::kError).empty()) << c.name;
    // Removes this conveyor and runs a frame, so that the next case starts without it.
    w.world->Destroy(conveyor.Owner());
    w.Frames(1);
  }
}

TEST_F(ModelConveyorTest, AResultPileOfPlainItemsKeepsTheRawGoodsAndSaysWhy) {
  // These goods lack the upgradeable component, so what this result pile spawns cannot serve as a
  // product.
  auto& plain = w.DefineRaw("plain-bread");
  auto& result = w.MakeBatch(plain, {12, 0, 0});
  auto& belt = Belt();
  w.Fill(src, 2);
  engine::LogCapture log;
  auto& conveyor = w.MakeConveyor(src, kUnitsPerSecond, 5, [&](ModelConveyor& c) {
    c.branches.push_back(ConveyorWorld::Branch(belt, result));
  });
  w.Seconds(6.0f);
  EXPECT_EQ(src.Amount.Value(), 2) << "nothing was used up";
  EXPECT_TRUE(conveyor.Entries().empty());
  EXPECT_EQ(result.Amount.Value(), 0);
  // One idle instance after six seconds means that the rejected item was returned rather than left
  // in the world, and that repeated tries did not pile up more of them.
  EXPECT_EQ(w.PoolReady(plain), 1u) << "the wrong item went back to its pool";
  EXPECT_EQ(log.CountStartingWith(engine::LogLevel::kError, "ModelConveyor Conveyor: the product"),
            1)
      << "said once, not every frame";
}

}  // namespace
}  // namespace modules::conveyor
