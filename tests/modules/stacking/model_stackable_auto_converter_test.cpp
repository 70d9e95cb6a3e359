/*
 * Checks an oven that makes items from no input and puts them on a tray at a fixed rate. The
 * fixture owns the world, the upgrade node and the tray, and MakeOven wires them to a new oven.
 * The tests then let game time pass and compare the tray's amount with the seconds elapsed, under
 * a full tray, an upgrade and an unbuilt node.
 */
#include "modules/stacking/model_stackable_auto_converter.h"

#include <gtest/gtest.h>

#include "tests/modules/stacking/production_fixture.h"

namespace modules::stacking {
namespace {

using testing::ProductionWorld;

class StackableAutoConverterTest : public ::testing::Test {
 protected:
  // Each row is seconds per item, then the multiplier that gives the tray its capacity. With a
  // null building the oven gets no node and works from the start.
  ModelStackableAutoConverter& MakeOven(progression::ProgressionNode* building,
                                        std::vector<StackableConverterLevel> rows) {
    ModelStackableAutoConverter* oven = nullptr;
    w.Build("Oven", {0.0f, 0.0f, 0.0f}, [&](engine::GameObject& o) {
      oven = &o.AddComponent<ModelStackableAutoConverter>();
      if (building != nullptr) oven->node = engine::Handle<progression::ProgressionNode>(building);
      oven->channel.node = engine::Handle<progression::ProgressionNode>(&upgrade);
      oven->channel.levels = std::move(rows);
      oven->result = engine::Handle<ModelStackableBatch>(&tray);
    });
    return *oven;
  }

  ProductionWorld w;
  StackableDefinition& bun = w.Define("bun", 1.0f);
  progression::ProgressionNode& upgrade = w.Node("oven_speed", 0);
  ModelStackableBatch& tray = w.MakeBatch(&bun, 0, {2.0f, 0.0f, 0.0f});
};

TEST_F(StackableAutoConverterTest, FillsItsOutputOneItemPerDurationThenWaitsForRoom) {
  ModelStackableAutoConverter& oven = MakeOven(nullptr, {{3.0f, 5.0f}});
  EXPECT_EQ(tray.Capacity.Value(), 5);
  EXPECT_FALSE(oven.IsLoaded.Value());

  w.Seconds(2.9f);
  EXPECT_EQ(tray.Amount.Value(), 0);
  EXPECT_TRUE(oven.IsWork.Value());
  w.Seconds(0.2f);
  EXPECT_EQ(tray.Amount.Value(), 1);
  // That makes 15.1 s in all: buns come at 3, 6, 9, 12 and 15 s, which fills the tray.
  w.Seconds(12.0f);
  EXPECT_EQ(tray.Amount.Value(), 5);
  w.Seconds(6.0f);
  EXPECT_EQ(tray.Amount.Value(), 5);
  EXPECT_FALSE(oven.IsWork.Value());

  tray.Pop()->Remove();
  // Time spent waiting at a full tray does not count: the next bun needs a whole 3 s from the
  // moment room appears.
  w.Seconds(2.9f);
  EXPECT_EQ(tray.Amount.Value(), 4);
  w.Seconds(0.2f);
  EXPECT_EQ(tray.Amount.Value(), 5);
  w.Settle();
  // The bun taken away went back to the pool and came out again as the new one.
  EXPECT_EQ(w.LiveItems(bun), 5u);
  EXPECT_EQ(w.PoolReady(bun), 0u);
}

TEST_F(StackableAutoConverterTest, AnUpgradeChangesItsTimeAndCapacity) {
  ModelStackableAutoConverter& oven = MakeOven(nullptr, {{3.0f, 1.9f}, {1.0f, 3.0f}});
  EXPECT_EQ(tray.Capacity.Value(), 1) << "the capacity is the floored multiplier";
  EXPECT_FLOAT_EQ(oven._conversionTime, 3.0f);
  upgrade.SetLevel(1, false);
  EXPECT_EQ(tray.Capacity.Value(), 3);
  EXPECT_FLOAT_EQ(oven._conversionTime, 1.0f);
  // 3.1 s at 1 s each gives three buns, which is also the new capacity.
  w.Seconds(3.1f);
  EXPECT_EQ(tray.Amount.Value(), 3);
}

TEST_F(StackableAutoConverterTest, AnUnbuiltOvenBakesNothing) {
  progression::ProgressionNode& building = w.Node("oven", 0);
  ModelStackableAutoConverter& oven = MakeOven(&building, {{1.0f, 5.0f}});
  w.Seconds(3.0f);
  EXPECT_EQ(tray.Amount.Value(), 0);
  EXPECT_FALSE(oven.IsWork.Value());
  building.SetLevel(1, false);
  // The 3 s spent unbuilt earned nothing, so only one bun is there after 1.1 s.
  w.Seconds(1.1f);
  EXPECT_EQ(tray.Amount.Value(), 1);
}

}  // namespace
}  // namespace modules::stacking
