/*
 * Checks the small pieces that turn a node level into data: tables read by level, conditions over
 * a level range, price steps with their labels and progress, and the building component that
 * publishes a node's signals. The level tests make a fresh node for each case and set its level
 * directly. The price tests compare steps with a loot account filled by hand, without running a
 * world.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/utils/si_number.h"
#include "engine/prefs/memory_prefs.h"
#include "modules/looting/loot/loot_account.h"
#include "modules/looting/loot/lootable_definition.h"
#include "modules/progression/nodes/node_condition.h"
#include "modules/progression/nodes/node_level_info.h"
#include "modules/progression/nodes/progression_building.h"
#include "modules/progression/nodes/progression_table.h"
#include "tests/modules/progression/progression_fixture.h"

namespace modules::progression {
namespace {

using looting::LootableDefinition;
using looting::LootEntry;
using testing::ProgressionWorld;

class ProgressionRowsTest : public ::testing::Test {
 protected:
  ProgressionNode& LoadedNodeAt(int level) {
    // The counter gives each node its own guid, such as node0 and node1, so the cases in one test
    // do not share a stored level.
    ProgressionNode& node = world_.MakeNode("node" + std::to_string(count_++));
    world_.Load(node);
    node.SetLevel(level, false);
    return node;
  }

  // Must stay above world_, whose initializer takes a reference to it.
  engine::MemoryPrefs prefs_;
  ProgressionWorld world_{prefs_};
  int count_ = 0;
};

TEST_F(ProgressionRowsTest, ATableReadsTheRowOfTheLevelClampedToItsEnds) {
  struct Case {
    int level;
    int row;
  };
  // The level is used as an index held between 0 and 2: -1 becomes 0 and reads 10, while 7 becomes
  // 2 and reads 30.
  for (const Case c : {Case{-1, 10}, Case{0, 10}, Case{1, 20}, Case{2, 30}, Case{7, 30}}) {
    ProgressionNode& node = LoadedNodeAt(c.level);
    ProgressionTable<int> table{engine::Handle<ProgressionNode>(&node), {10, 20, 30}};
    EXPECT_EQ(table.Level(), c.row) << "level " << c.level;
    // Addresses are compared because the table must hand out the node's own signals, so that a
    // listener hears later changes.
    EXPECT_EQ(table.NodeLevel(), &node.Level());
    EXPECT_EQ(table.NodeUpgraded(), &node.Upgraded());
  }
}

TEST_F(ProgressionRowsTest, ATableWithoutRowsOrWithoutNodeStillAnswers) {
  ProgressionNode& node = LoadedNodeAt(2);
  // With no rows to read, the answer is an empty value of the row type: zero for a number, an
  // empty list for a vector.
  EXPECT_EQ(ProgressionTable<float>{engine::Handle<ProgressionNode>(&node)}.Level(), 0.0f);
  const ProgressionTable<std::vector<int>> rows{engine::Handle<ProgressionNode>(&node)};
  EXPECT_TRUE(rows.Level().empty());
  // A table without a node answers with its first row, and has no level signal to offer.
  const ProgressionTable<int> noNode{{}, {5, 6}};
  EXPECT_EQ(noNode.Level(), 5);
  EXPECT_EQ(noNode.NodeLevel(), nullptr);
}

TEST_F(ProgressionRowsTest, AConditionTestsTheLevelAgainstItsRangeBothEndsIncluded) {
  struct Case {
    int level;
    bool plain;
    bool inverted;
  };
  for (const Case c : {Case{1, false, true}, Case{2, true, false}, Case{3, true, false},
                       Case{4, true, false}, Case{5, false, true}}) {
    ProgressionNode& node = LoadedNodeAt(c.level);
    // The range is lowest level, highest level and invert, so levels 2, 3 and 4 pass. Setting
    // invert below must flip each answer, including those at both ends.
    NodeCondition condition{engine::Handle<ProgressionNode>(&node), {2, 4, false}};
    EXPECT_EQ(condition.Ok(), c.plain) << "level " << c.level;
    condition.range.invert = true;
    EXPECT_EQ(condition.Ok(), c.inverted) << "level " << c.level;
  }
  // Invert must not turn a missing node into a yes: the condition stays false.
  const NodeCondition noNode{{}, {0, 100, true}};
  EXPECT_FALSE(noNode.Ok());
}

class NodeLevelInfoTest : public ::testing::Test {
 protected:
  NodeLevelInfoTest() {
    money_.SetGuid("money");
    money_.iconLabel = "coin";
    gems_.SetGuid("gems");
    gems_.iconLabel = "gem";
  }
  // Even an empty list gives a step that has a cost, unlike NodeLevelInfo{}, which has none. The
  // label tests rely on that difference.
  NodeLevelInfo Cost(std::vector<LootEntry> entries) { return NodeLevelInfo{std::move(entries)}; }
  LootEntry Money(int amount) { return {engine::Handle<LootableDefinition>(&money_), amount}; }
  LootEntry Gems(int amount) { return {engine::Handle<LootableDefinition>(&gems_), amount}; }

  LootableDefinition money_;
  LootableDefinition gems_;
  // Declared before account_, which is built over it. Each test gets new preferences, so the
  // account starts empty.
  engine::MemoryPrefs prefs_;
  looting::LootAccount account_{"pad_", prefs_};
};

TEST_F(NodeLevelInfoTest, TheUpgradeLabelListsEveryPricedEntry) {
  // The expected number goes through the same formatter as the label, so the test checks how
  // entries are joined and not how numbers are shortened.
  const std::string m1500 = core::utils::SiNumber::ToSiNumber(1500);
  EXPECT_EQ(Cost({Money(1500)}).BuildUpgradeLabel(), m1500 + "<sprite name=coin>");
  // The entry priced 0 is dropped together with its line break, which leaves two lines and not
  // three.
  EXPECT_EQ(Cost({Money(1500), Gems(0), Gems(3)}).BuildUpgradeLabel(),
            m1500 + "<sprite name=coin>\n3<sprite name=gem>");
  // Zero and negative amounts do not count as prices. When nothing priced is left the step reads
  // FREE, while a step with no cost at all has an empty label.
  EXPECT_EQ(Cost({Money(0), Gems(-4)}).BuildUpgradeLabel(), "FREE");
  EXPECT_EQ(Cost({}).BuildUpgradeLabel(), "FREE");
  EXPECT_EQ(NodeLevelInfo{}.BuildUpgradeLabel(), "");
}

TEST_F(NodeLevelInfoTest, TheEstimateLabelListsOnlyWhatTheAccountStillLacks) {
  account_.Receive(money_, 400);
  account_.Receive(gems_, 5);
  const NodeLevelInfo step = Cost({Money(1500), Gems(3)});
  // 1500 - 400 leaves 1100 money to find; the 5 gems held cover the 3 wanted, so gems are not
  // listed.
  EXPECT_EQ(step.BuildEstimateLabel(account_),
            core::utils::SiNumber::ToSiNumber(1100) + "<sprite name=coin>");
  account_.Receive(money_, 1100);
  EXPECT_EQ(step.BuildEstimateLabel(account_), "FREE");
  EXPECT_EQ(NodeLevelInfo{}.BuildEstimateLabel(account_), "");
}

TEST_F(NodeLevelInfoTest, ProgressIsWhatTheAccountHoldsOverTheTotalUnclamped) {
  const NodeLevelInfo step = Cost({Money(300), Gems(100)});
  EXPECT_FLOAT_EQ(step.CalculateProgress(account_), 0.0f);
  account_.Receive(money_, 100);
  account_.Receive(gems_, 100);
  // Amounts of all currencies are summed: (100 + 100) held over (300 + 100) wanted is 0.5.
  EXPECT_FLOAT_EQ(step.CalculateProgress(account_), 0.5f);
  account_.Receive(money_, 400);
  // Holdings are not capped at the price of their entry: (500 + 100) / 400 gives 1.5, so a caller
  // that draws a bar has to limit the value itself.
  EXPECT_FLOAT_EQ(step.CalculateProgress(account_), 1.5f);
}

TEST_F(NodeLevelInfoTest, AStepThatCostsNothingIsComplete) {
  account_.Receive(money_, 70);
  // A total of zero cannot be divided by, so all three forms of a free step answer 1, whatever the
  // account holds.
  for (const NodeLevelInfo& step : {Cost({Money(0)}), Cost({}), NodeLevelInfo{}}) {
    EXPECT_FLOAT_EQ(step.CalculateProgress(account_), 1.0f);
  }
}

TEST_F(ProgressionRowsTest, ABuildingPublishesItsNodesLevelAndUpgradeSignal) {
  ProgressionNode& node = LoadedNodeAt(2);
  engine::GameObject& object = world_.World().CreateObject("Station");
  auto& building = object.AddComponent<ProgressionBuilding>();
  // The node is assigned after the component was added, so the lookups below have to answer from
  // the node set by then.
  building.node = engine::Handle<ProgressionNode>(&node);
  EXPECT_EQ(building.GetData<int>("NodeLevel"), &node.Level());
  EXPECT_EQ(building.GetCommand("NodeUpgraded"), &node.Upgraded());

  // Without a node the named lookup gives null, which whoever binds to it must expect.
  auto& bare = world_.World().CreateObject("Bare").AddComponent<ProgressionBuilding>();
  EXPECT_EQ(bare.GetData<int>("NodeLevel"), nullptr);
}

}  // namespace
}  // namespace modules::progression
