/*
 * Follows a one-time pile whose collection is remembered by a progression node. Activating the
 * pile fills its batch unless the node says it was collected; a looter's sweep then raises the
 * node, stores the level and ends with the object destroyed. The tests load the node first, build
 * the pile and add a looter last.
 */
#include "modules/looting/model_loot_pile.h"

#include <gtest/gtest.h>

#include "modules/progression/nodes/progression_node.h"
#include "tests/modules/looting/looting_fixture.h"

namespace modules::looting {
namespace {

class ModelLootPileTest : public ::testing::Test {
 protected:
  testing::LootingWorld w;
  progression::ProgressionNode node;

  // A pile object holding its money batch, placed at the origin.
  ModelLootPile& MakeLootPile(int count) {
    ModelLootableBatch& batch = w.MakePile({0.0f, 0.0f, 0.0f});
    // MakePile returns an active object. It is switched off again so that the pile component has
    // its node, count and batch before it is activated.
    batch.Owner().SetActive(false);
    auto& pile = batch.Owner().AddComponent<ModelLootPile>();
    pile.node = engine::Handle<progression::ProgressionNode>(&node);
    pile.count = count;
    pile.batch = engine::Handle<ModelLootableBatch>(&batch);
    batch.Owner().SetActive(true);
    return pile;
  }
  // Taken before frames run: once the object is destroyed the pile reference dangles, while the
  // handle can still be asked whether it is alive.
  engine::Handle<engine::GameObject> Object(ModelLootPile& pile) {
    return engine::Handle<engine::GameObject>(&pile.Owner());
  }
};

TEST_F(ModelLootPileTest, APileIsSweptOnceAndRecordedCollected) {
  node.SetGuid("pile1");
  // The guid has to be set before Load, since the prefs key, "node_pile1", is formed from it.
  node.Load(w.prefs());
  ModelLootPile& pile = MakeLootPile(35);
  const auto object = Object(pile);
  EXPECT_EQ(pile.batch->Amount.Value(), 35);
  w.Seconds(0.5);
  EXPECT_TRUE(object.Alive());
  w.MakeLooter({0.0f, 0.0f, 0.0f});
  w.Seconds(0.9);
  EXPECT_EQ(w.Balance(), 35);
  EXPECT_EQ(node.Level().Value(), 1);
  // The default of -5 is no level used here, so a missing key cannot pass for a stored one.
  EXPECT_EQ(w.prefs().GetInt("node_pile1", -5), 1);
  w.Seconds(0.3);
  EXPECT_FALSE(object.Alive());
}

TEST_F(ModelLootPileTest, ACollectedPileIsGoneBeforeItsFirstFrame) {
  // Stored before Load reads it, so the node starts as already collected.
  w.prefs().SetInt("node_pile2", 1);
  node.SetGuid("pile2");
  node.Load(w.prefs());
  ModelLootPile& pile = MakeLootPile(35);
  const auto object = Object(pile);
  w.MakeLooter({0.0f, 0.0f, 0.0f});
  EXPECT_EQ(pile.batch->Amount.Value(), 0);
  w.Frames(1);
  EXPECT_FALSE(object.Alive());
  w.Seconds(1.0);
  EXPECT_EQ(w.Balance(), 0);
  EXPECT_EQ(node.Level().Value(), 1);
}

TEST_F(ModelLootPileTest, ANodeThatCannotRiseStillRecordsTheCollection) {
  progression::ProgressionNode parent;
  parent.SetGuid("gate");
  parent.Load(w.prefs());  // level 0, below the child's parentLevel of 1
  node.SetGuid("pile3");
  node.parent = engine::Handle<progression::ProgressionNode>(&parent);
  node.Load(w.prefs());
  // The unmet parent level puts the node at -1, below the 0 of an open one.
  ASSERT_EQ(node.Level().Value(), -1);
  MakeLootPile(8);
  w.MakeLooter({0.0f, 0.0f, 0.0f});
  w.Seconds(1.5);
  EXPECT_EQ(w.Balance(), 8);
  EXPECT_GE(node.Level().Value(), 1);
  EXPECT_GE(w.prefs().GetInt("node_pile3", -5), 1);
  // `parent` is a local and dies before the fixture's node, which must not keep a handle to it.
  node.parent = nullptr;
}

}  // namespace
}  // namespace modules::looting
