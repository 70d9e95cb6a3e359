/*
 * Checks here cover the life of a progression node: loading its stored level, becoming available
 * through its parent, changing level, and reporting each change. A node that is not available
 * holds -1; once its parent is high enough it moves to at least its initial level. A change is
 * stored and published at once, while the Upgraded signal waits for the end of the frame. Loading
 * has to cope with damaged values, merged counters, any order of nodes and parents that form a
 * circle, and it is not reported as an upgrade.
 */
#include "modules/progression/nodes/progression_node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/prefs/memory_prefs.h"
#include "tests/modules/progression/progression_fixture.h"

namespace modules::progression {
namespace {

using testing::NodeEventRecorder;
using testing::ProgressionWorld;
using Heard = NodeEventRecorder::Heard;

class ProgressionNodeTest : public ::testing::Test {
 protected:
  // Hears the node's level from now on (not the call made on subscribing).
  void Track(ProgressionNode& node) {
    // Every tracked node writes into the same list, and tracking another one clears what was heard
    // before. The call made on subscribing is what the clear below removes.
    node.Level().AddListener(core::mvvm::Listener<const int&>::Tagged(
        this, "track" + node.Guid(), [this](const int& v) { heard_.push_back(v); }));
    heard_.clear();
  }

  // The world is built on these preferences, so they have to be declared before it.
  engine::MemoryPrefs prefs_;
  ProgressionWorld world_{prefs_};
  std::vector<int> heard_;
};

TEST_F(ProgressionNodeTest, AFirstStartWithoutParentRaisesTheLevelToTheInitialOneAndStoresIt) {
  ProgressionNode& plain = world_.MakeNode("plain");
  // The last two arguments are the parent level that opens the node and the level it then starts
  // from. Without a parent the node opens on loading, so this one goes straight to 2.
  ProgressionNode& started = world_.MakeNode("started", nullptr, 1, 2);
  EXPECT_EQ(plain.Level().Value(), 0);  // before loading
  world_.Load(plain);
  world_.Load(started);
  EXPECT_EQ(plain.Level().Value(), 0);
  EXPECT_EQ(started.Level().Value(), 2);
  // The fallback of -99 is not a level a node can hold, so a stored 0 is told apart from a missing
  // key.
  EXPECT_EQ(prefs_.GetInt("node_plain", -99), 0);
  EXPECT_EQ(prefs_.GetInt("node_started", -99), 2);
  EXPECT_TRUE(world_.Events().empty());  // loading is not an upgrade
}

// A damaged or edited save must not put a node past its table, a counter past its stated
// maximum, or either below "never available"; the stored value is kept aside.
TEST_F(ProgressionNodeTest, AStoredLevelOutsideItsRangeIsClampedAndKeptAsDamaged) {
  // `loaded` is the level after clamping but before the node opens. A stored -5 is clamped to -1,
  // and then, as these nodes have no parent, raised to 0; the damaged copy keeps the -5. When a
  // node has upgrade steps their number sets the top: three steps let a stored 3 stand although
  // maxLevel is 1.
  struct Case {
    const char* guid;
    int steps;  // entries of `upgrades`; 0 for a plain counter
    int maxLevel;
    int stored;
    int loaded;
  };
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  const Case cases[] = {
      {"below", 3, kMax, -5, -1},
      {"lowest", 3, kMax, kMin, -1},
      {"beyond", 3, kMax, 99, 3},
      {"huge", 3, kMax, kMax, 3},
      {"top", 3, kMax, 3, 3},
      {"never", 3, kMax, -1, -1},
      {"table wins", 3, 1, 3, 3},
      {"unbounded counter", 0, kMax, kMax, kMax},
      {"negative counter", 0, kMax, -7, -1},
      {"player level", 0, 14, kMax, 14},
      {"counter at its top", 0, 14, 14, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.guid);
    const std::string key = std::string("node_") + c.guid;
    prefs_.SetInt(key, c.stored);
    ProgressionNode& node = world_.MakeNode(c.guid);
    node.upgrades.resize(static_cast<std::size_t>(c.steps));
    node.maxLevel = c.maxLevel;
    engine::LogCapture log;
    world_.Load(node);
    EXPECT_EQ(node.Level().Value(), std::max(c.loaded, 0));  // available: raised to 0
    EXPECT_EQ(prefs_.GetInt(key, kMin), std::max(c.loaded, 0));
    // Compared with the clamped value, not the final one: a stored -1 is valid, ends up as 0
    // because the node opens, and must not raise a warning.
    const bool damaged = c.loaded != c.stored;
    EXPECT_EQ(log.AtLevel(engine::LogLevel::kWarning).size(), damaged ? 1u : 0u);
    EXPECT_EQ(prefs_.GetInt(key + ".damaged", kMin), damaged ? c.stored : kMin);
    if (damaged) {
      EXPECT_EQ(log.CountStartingWith(engine::LogLevel::kWarning,
                                      "Stored preference \"" + key + "\" is " +
                                          std::to_string(c.stored) + ", outside -1 to "),
                1);
    }
  }
}

// A counter that venues kept apart and now share: what each venue counted is kept, the old
// keys go, and each fold is reported with the key it came from.
TEST_F(ProgressionNodeTest, LevelsStoredUnderFormerGuidsAreAddedInOnceAndTheirKeysRemoved) {
  // Levels add up, 40 + 25 = 65, except that a former -1 means nothing was counted and takes
  // nothing away. In the last row 10 + 10 = 20 exceeds the maximum of 14, so the fold and the
  // clamp each give a warning.
  struct Case {
    const char* name;
    std::optional<int> own;     // stored under the shared guid
    std::optional<int> former;  // stored under the former guid
    int maxLevel;
    int loaded;
    std::size_t warnings;
  };
  constexpr int kMax = std::numeric_limits<int>::max();
  const Case cases[] = {
      {"both counted", 40, 25, kMax, 65, 1},
      {"only the former", std::nullopt, 25, kMax, 25, 1},
      {"former never available", 40, -1, kMax, 40, 1},
      {"nothing former", 40, std::nullopt, kMax, 40, 0},
      {"sum past the maximum", 10, 10, 14, 14, 2},  // folded, then clamped and kept aside
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own preferences and world, hiding nothing behind keys left by the row
    // before.
    engine::MemoryPrefs prefs;
    ProgressionWorld world(prefs);
    if (c.own) prefs.SetInt("node_shared", *c.own);
    if (c.former) prefs.SetInt("node_old", *c.former);
    ProgressionNode& node = world.MakeNode("shared");
    node.maxLevel = c.maxLevel;
    node.mergedGuids = {"old", "shared"};  // its own guid is never folded into itself
    engine::LogCapture log;
    world.Load(node);
    EXPECT_EQ(node.Level().Value(), c.loaded);
    EXPECT_EQ(prefs.GetInt("node_shared", -99), c.loaded);
    EXPECT_FALSE(prefs.HasKey("node_old"));
    EXPECT_EQ(log.AtLevel(engine::LogLevel::kWarning).size(), c.warnings);
    if (c.former) {
      EXPECT_EQ(
          log.CountStartingWith(engine::LogLevel::kWarning, "Stored preference \"node_old\" (" +
                                                                std::to_string(*c.former) +
                                                                ") is now counted in "
                                                                "\"node_shared\""),
          1);
    }
    // Loading again folds nothing twice.
    ProgressionWorld again(prefs);
    // A second world on the same preferences acts as a restart. The old key is gone, so a total of
    // 65 stays 65 and does not become 90.
    ProgressionNode& reloaded = again.MakeNode("shared");
    reloaded.maxLevel = c.maxLevel;
    reloaded.mergedGuids = {"old"};
    again.Load(reloaded);
    EXPECT_EQ(reloaded.Level().Value(), c.loaded);
  }
}

TEST_F(ProgressionNodeTest, AChildStaysUnavailableUntilItsParentReachesTheLevelThenJumpsAtOnce) {
  ProgressionNode& parent = world_.MakeNode("parent");
  ProgressionNode& child = world_.MakeNode("child", &parent, 2, 3);
  // Five steps leave room above the initial level of 3, so the node still has a next step once it
  // opens.
  child.upgrades.resize(5);
  world_.Load(parent);
  world_.Load(child);
  EXPECT_EQ(child.Level().Value(), -1);
  EXPECT_EQ(prefs_.GetInt("node_child", -99), -1);
  EXPECT_FALSE(child.IsUnlocked());
  EXPECT_EQ(child.NextUpgrade(), nullptr);

  parent.Upgrade(false);
  EXPECT_EQ(child.Level().Value(), -1);
  parent.Upgrade(false);
  EXPECT_TRUE(child.IsUnlocked());
  // The level goes from -1 to 3 in one move, and the step on offer is the entry at index 3, since
  // the index equals the current level.
  EXPECT_EQ(child.Level().Value(), 3);
  EXPECT_EQ(prefs_.GetInt("node_child", -99), 3);
  EXPECT_EQ(child.NextUpgrade(), &child.upgrades[3]);
}

TEST_F(ProgressionNodeTest, AStoredLevelAboveTheInitialOneStaysAndIsHeardAgainOnEachParentStep) {
  prefs_.SetInt("node_parent", 1);
  prefs_.SetInt("node_child", 4);
  ProgressionNode& parent = world_.MakeNode("parent");
  // The initial level of 2 is a lower bound, not a reset: the stored 4 is higher and stays.
  ProgressionNode& child = world_.MakeNode("child", &parent, 1, 2);
  world_.Load(child);  // before its parent: the parent is loaded first all the same
  EXPECT_EQ(child.Level().Value(), 4);
  Track(child);
  parent.Upgrade(false);
  parent.Upgrade(false);
  // Each rise of the parent makes the child publish its level again, even though the value is
  // still 4. Listeners must therefore accept the same number twice.
  EXPECT_EQ(heard_, (std::vector<int>{4, 4}));  // once per parent step
  EXPECT_EQ(child.Level().Value(), 4);
}

TEST_F(ProgressionNodeTest, LoadingAChildBeforeAnUnavailableParentLeavesTheChildUnavailable) {
  // The grandparent is below its mark, so the parent never became available (-1). A child
  // that would open at parent level 0 must not open on the parent's unloaded 0.
  ProgressionNode& grand = world_.MakeNode("grand");
  // Opens at grandparent level 5, while the grandparent starts at 0. Loading the child first must
  // settle the nodes above it before the child compares levels, whatever order the calls come in.
  ProgressionNode& parent = world_.MakeNode("parent", &grand, 5);
  ProgressionNode& child = world_.MakeNode("child", &parent, 0);
  world_.Load(child);
  world_.Load(parent);
  world_.Load(grand);
  EXPECT_EQ(parent.Level().Value(), -1);
  EXPECT_EQ(child.Level().Value(), -1);
  EXPECT_EQ(prefs_.GetInt("node_child", -99), -1);
}

TEST_F(ProgressionNodeTest, EveryChangeIsReportedVibratesAndSignalsUpgradedAtTheEndOfTheFrame) {
  ProgressionNode& node = world_.MakeNode("kitchen");
  world_.Load(node);
  std::vector<std::string> order;
  node.Level().AddListener(core::mvvm::Listener<const int&>::Tagged(
      this, "order", [&order](const int& v) { order.push_back("level " + std::to_string(v)); }));
  const engine::Subscription upgraded =
      node.Upgraded().Subscribe([&order] { order.push_back("upgraded"); });
  // Drops the entry made on subscribing, so the list starts with the first real change.
  order.clear();

  node.Upgrade(true);
  EXPECT_EQ(node.Level().Value(), 1);
  // The level is heard inside the Upgrade call, while the signal is still pending until a frame
  // has run.
  EXPECT_EQ(order, (std::vector<std::string>{"level 1"}));
  EXPECT_EQ(world_.Events(), (std::vector<Heard>{{"kitchen", 1, true}}));
  EXPECT_EQ(world_.Vibrations(), 1u);

  world_.Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"level 1", "upgraded"}));
  world_.Frames(3);
  EXPECT_EQ(order.size(), 2u);  // once per change

  // Two changes in one frame, 1 + 3 = 4 and then down to 2. They are not merged: both are
  // reported, and the end of the frame brings one signal for each, after both levels.
  node.AddLevels(3, false);
  node.SetLevel(2, false);
  world_.Frames(1);
  EXPECT_EQ(node.Level().Value(), 2);
  EXPECT_EQ(
      world_.Events(),
      (std::vector<Heard>{{"kitchen", 1, true}, {"kitchen", 4, false}, {"kitchen", 2, false}}));
  EXPECT_EQ(order, (std::vector<std::string>{"level 1", "upgraded", "level 4", "level 2",
                                             "upgraded", "upgraded"}));
  EXPECT_EQ(prefs_.GetInt("node_kitchen", -99), 2);
}

TEST_F(ProgressionNodeTest, SettingTheCurrentLevelReportsAndSignalsButPublishesNoChange) {
  ProgressionNode& node = world_.MakeNode("cashier");
  world_.Load(node);
  node.SetLevel(3, false);
  // Lets the signal of the first SetLevel pass before subscribing, so the count below belongs to
  // the second call alone.
  world_.Frames(1);
  Track(node);
  int upgrades = 0;
  const engine::Subscription upgraded = node.Upgraded().Subscribe([&upgrades] { ++upgrades; });

  node.SetLevel(3, true);
  world_.Frames(1);
  // The value did not change, so level listeners stay silent, yet the event and the Upgraded
  // signal still go out. Code that must react to every request has to use those and not the level.
  EXPECT_TRUE(heard_.empty());
  EXPECT_EQ(upgrades, 1);
  EXPECT_EQ(world_.Events().back(), (Heard{"cashier", 3, true}));
}

TEST_F(ProgressionNodeTest, ALockedNodeIgnoresEveryChange) {
  ProgressionNode& parent = world_.MakeNode("parent");
  ProgressionNode& child = world_.MakeNode("child", &parent, 3);
  world_.Load(parent);
  world_.Load(child);
  int upgrades = 0;
  const engine::Subscription upgraded = child.Upgraded().Subscribe([&upgrades] { ++upgrades; });
  const std::size_t vibrations = world_.Vibrations();

  // The parent is at 0 and the child needs 3. Each of the three ways to change a level is tried,
  // because each must check the lock for itself or through a shared path.
  child.Upgrade(true);
  child.SetLevel(5, false);
  child.AddLevels(2, false);
  world_.Frames(2);
  EXPECT_EQ(child.Level().Value(), -1);
  EXPECT_EQ(upgrades, 0);
  EXPECT_TRUE(world_.Events().empty());
  EXPECT_EQ(world_.Vibrations(), vibrations);
}

TEST_F(ProgressionNodeTest, AFullyUpgradedNodeHasNoNextStepButStillCountsOn) {
  ProgressionNode& node = world_.MakeNode("capacity");
  node.upgrades.resize(2);
  world_.Load(node);
  EXPECT_EQ(node.NextUpgrade(), &node.upgrades[0]);
  node.Upgrade(false);
  node.Upgrade(false);
  EXPECT_EQ(node.NextUpgrade(), nullptr);
  // The step table limits what NextUpgrade offers, not what Upgrade may count, so the level goes
  // on to 3 with two steps.
  node.Upgrade(false);
  EXPECT_EQ(node.Level().Value(), 3);
  EXPECT_EQ(node.NextUpgrade(), nullptr);
}

TEST_F(ProgressionNodeTest, CountersStopAtTheEndsOfTheIntegerRange) {
  ProgressionNode& node = world_.MakeNode("launches");
  world_.Load(node);
  node.SetLevel(std::numeric_limits<int>::max() - 1, false);
  // The sum would pass the largest int by 9. Signed overflow is undefined in C++, so the level
  // must stop at the maximum, and a further Upgrade has to leave it there.
  node.AddLevels(10, false);
  EXPECT_EQ(node.Level().Value(), std::numeric_limits<int>::max());
  node.Upgrade(false);
  EXPECT_EQ(node.Level().Value(), std::numeric_limits<int>::max());
}

TEST_F(ProgressionNodeTest, ParentsThatLeadBackToTheNodeAreReportedAndDoNotHang) {
  // Both open at the other's level 0: followed blindly, each would re-publish the other
  // forever.
  prefs_.SetInt("node_a", 0);
  prefs_.SetInt("node_b", 0);
  engine::LogCapture log;
  ProgressionNode& a = world_.MakeNode("a");
  ProgressionNode& b = world_.MakeNode("b", &a, 0);
  // Neither node can name the other before both exist, so the circle is closed by hand after
  // creation.
  a.parent = engine::Handle<ProgressionNode>(&b);
  a.parentLevel = 0;
  world_.Load(a);
  world_.Load(b);
  // One error for each node, since both find themselves among their own parents.
  EXPECT_EQ(log.CountStartingWith(engine::LogLevel::kError, "ProgressionNode "), 2);
  // The raise of b must not travel on to a, which keeps its 0; otherwise the two would keep
  // answering each other.
  b.Upgrade(false);
  EXPECT_EQ(b.Level().Value(), 1);
  EXPECT_EQ(a.Level().Value(), 0);
}

TEST(ProgressionNodeRestart, LevelsSurviveARestartUnderNodePlusGuid) {
  engine::MemoryPrefs prefs;
  {
    ProgressionWorld first(prefs);
    ProgressionNode& parent = first.MakeNode("parent-guid");
    ProgressionNode& child = first.MakeNode("child-guid", &parent, 1);
    first.Load(parent);
    first.Load(child);
    parent.AddLevels(2, false);
    // The parent's two levels have opened the child at 0 by now, so this Upgrade counts and brings
    // it to 1.
    child.Upgrade(false);
    first.Frames(2);
  }
  EXPECT_EQ(prefs.GetInt("node_parent-guid", -99), 2);
  EXPECT_EQ(prefs.GetInt("node_child-guid", -99), 1);

  ProgressionWorld second(prefs);
  ProgressionNode& parent = second.MakeNode("parent-guid");
  ProgressionNode& child = second.MakeNode("child-guid", &parent, 1);
  // Loaded child first, the reverse of the first run, so the result must not depend on the order.
  // The child's 1 comes from its own key, and restoring it adds no event.
  second.Load(child);
  second.Load(parent);
  EXPECT_EQ(parent.Level().Value(), 2);
  EXPECT_EQ(child.Level().Value(), 1);
  EXPECT_TRUE(second.Events().empty());
}

}  // namespace
}  // namespace modules::progression
