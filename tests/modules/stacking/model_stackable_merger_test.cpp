#include "modules/stacking/model_stackable_merger.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "tests/modules/stacking/merger_fixture.h"

namespace modules::stacking {
namespace {

using testing::MergerWorld;

class MergerTest : public ::testing::Test {
 public:
  static MergeFormula Formula(StackableDefinition& source, StackableDefinition& result) {
    return MergeFormula{engine::Handle<StackableDefinition>(&source),
                        engine::Handle<StackableDefinition>(&result)};
  }

 protected:
  double Now() const { return w.world->Time().realtimeSinceStartup; }

  // Runs frames until `done` holds; false when it did not within `seconds`.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      if (done()) return true;
      w.Frames(1);
    }
    return done();
  }

  // Runs frames and fails at the first one in which an item is held by two places.
  void Watch(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
      w.Frames(1);
      for (const auto& [item, seen] : w.Census()) {
        ASSERT_EQ(seen, 1) << "frame " << i << ": " << item->Definition()->Name()
                           << " held by two places";
      }
    }
  }

  MergerWorld w;
  StackableDefinition& a = w.Define("A", 1.0f);
  StackableDefinition& b = w.Define("B", 1.0f);
  StackableDefinition& c = w.Define("C", 1.0f);
  StackableDefinition& d = w.Define("D", 1.0f);
};

// A+A makes B and B+B makes C: an A laid beside a lying A makes a B, which combines with
// the lying B, and the C lands on the first free cell.
TEST_F(MergerTest, AChainOfMergesEndsInOneItemOfTheLastKind) {
  ModelStackableMerger& merger =
      w.MakeMerger({Formula(a, b), Formula(b, c)}, {{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}});
  w.cells[0]->Push(w.Item(b));
  w.cells[1]->Push(w.Item(a));
  std::vector<double> fx;
  const engine::Subscription heard = merger.MergeFx.Subscribe([&] { fx.push_back(Now()); });
  ModelStack& stack = w.Carrier({&a});
  double merged = -1.0;
  const engine::Subscription given = stack.OnExtract.Subscribe([&] { merged = Now(); });

  stack.Tf().SetPosition(MergerWorld::kAtMerger);
  ASSERT_TRUE(RunUntil([&] { return merged >= 0.0; }, 1.0f));
  EXPECT_TRUE(w.cells[1]->IsFree()) << "the lying A went into the merge";
  EXPECT_EQ(w.CellKind(0), &b);
  EXPECT_EQ(merger.PendingResults(), 1);

  w.Seconds(1.0f);
  ASSERT_EQ(fx.size(), 2u) << "the B and then the C appeared";
  const double frame = MergerWorld::kFrame;
  EXPECT_NEAR(fx[0] - merged, ModelStackableMerger::kMergeSeconds, 1.5 * frame);
  EXPECT_NEAR(fx[1] - fx[0], ModelStackableMerger::kMergeSeconds, 1.5 * frame);
  EXPECT_EQ(merger.PendingResults(), 0);
  EXPECT_EQ(w.CellKind(0), &c) << "the first free cell";
  EXPECT_TRUE(w.cells[1]->IsFree());
  EXPECT_TRUE(w.cells[2]->IsFree());
  EXPECT_EQ(w.InPlay(a), 0);
  EXPECT_EQ(w.InPlay(b), 0);
  EXPECT_EQ(w.InPlay(c), 1);
  EXPECT_EQ(stack.Count(), 0);
  EXPECT_LT(glm::distance(w.cells[0]->Content()->Tf().Position(), w.cells[0]->Tf().Position()),
            1e-4f);
}

// After a drop or a pick the merger ignores every stack for `timeout` real seconds; after a
// merge it does not, so a second merge follows at the next poll.
TEST(MergerCooldownTest, DropsAndPicksStartTheCooldownButMergesDoNot) {
  enum Kind { kFree = -1, kA, kB, kC };
  struct Case {
    std::string name;
    std::vector<int> lying;    // the cells' kinds, in order
    std::vector<int> carried;  // bottom first
    engine::Vec3 standAt;
    bool timePicks;  // time the items that land on the stack, else those that leave it
    double minGap;
    double maxGap;
    float timeScale = 1.0f;  // the cooldown runs on real time, whatever the game's speed
  };
  const double poll = 0.1;
  const double slack = 2.0 * MergerWorld::kFrame;
  const std::vector<Case> cases = {
      {"drop, then merge with it",
       {kFree, kFree, kFree},
       {kA, kA},
       MergerWorld::kAtMerger,
       false,
       2.0,
       2.0 + poll + slack},
      {"merge, then merge again",
       {kA, kA, kFree},
       {kA, kA},
       MergerWorld::kAtMerger,
       false,
       poll - slack,
       poll + slack},
      {"pick, then pick again",
       {kC, kC, kC},
       {},
       {0.0f, 0.0f, 0.5f},
       true,
       2.0,
       2.0 + poll + slack},
      {"drop, then merge, at four times the speed",
       {kFree, kFree, kFree},
       {kA, kA},
       MergerWorld::kAtMerger,
       false,
       2.0,
       2.0 + poll + slack,
       4.0f},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    MergerWorld w;
    std::vector<StackableDefinition*> kinds = {&w.Define("A", 1.0f), &w.Define("B", 1.0f),
                                               &w.Define("C", 1.0f)};
    w.MakeMerger({MergerTest::Formula(*kinds[kA], *kinds[kB])},
                 {{-0.4f, 0, 0}, {0.4f, 0, 0}, {3, 0, 0}});
    for (std::size_t i = 0; i < test.lying.size(); ++i) {
      if (test.lying[i] != kFree) w.cells[i]->Push(w.Item(*kinds[test.lying[i]]));
    }
    std::vector<StackableDefinition*> carried;
    for (int k : test.carried) carried.push_back(kinds[k]);
    ModelStack& stack = w.Carrier(carried);
    std::vector<double> times;
    const auto record = [&] { times.push_back(w.world->Time().realtimeSinceStartup); };
    const engine::Subscription moved =
        test.timePicks ? stack.OnAppend.Subscribe(record) : stack.OnExtract.Subscribe(record);

    w.world->SetTimeScale(test.timeScale);
    stack.Tf().SetPosition(test.standAt);
    for (int frame = 0; frame < 4 * 60 && times.size() < 2; ++frame) w.Frames(1);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_GE(times[1] - times[0], test.minGap);
    EXPECT_LE(times[1] - times[0], test.maxGap);
  }
}

TEST_F(MergerTest, KeepsWhatNoFormulaTakesAndWhatAStackCannotCarry) {
  ModelStackableMerger& merger = w.MakeMerger({Formula(a, b)}, {{-0.4f, 0, 0}, {0.4f, 0, 0}});
  ModelStack& stack = w.Carrier({&c, &c});
  stack.Tf().SetPosition({0.0f, 0.0f, 0.5f});
  w.Seconds(3.0f);
  EXPECT_EQ(stack.Count(), 2) << "C is no formula's source";
  EXPECT_TRUE(w.cells[0]->IsFree());

  // Every cell taken and nothing to merge: a stack near a cell picks its item, unless it
  // carries another kind only.
  stack.Tf().SetPosition(MergerWorld::kAway);
  w.cells[0]->Push(w.Item(b));
  w.cells[1]->Push(w.Item(b));
  ModelStack& picky = w.Carrier({});
  picky.Allowed = engine::Handle<StackableDefinition>(&a);
  picky.Tf().SetPosition({0.0f, 0.0f, 0.5f});
  w.Seconds(1.0f);
  EXPECT_EQ(picky.Count(), 0);
  EXPECT_EQ(w.CellKind(0), &b);
  picky.Allowed = {};
  w.Seconds(1.0f);
  EXPECT_EQ(picky.Count(), 1);
  EXPECT_EQ(w.CellKind(0), nullptr) << "the first near cell in order";
  EXPECT_EQ(w.CellKind(1), &b);
  EXPECT_GT(merger.CooldownTime(), Now());
}

TEST_F(MergerTest, AnUnbuiltMergerIgnoresStacksAndOnlyAnEnabledOneIsListed) {
  progression::ProgressionNode& built = w.Node("merger", 0);
  ModelStackableMerger& merger = w.MakeMerger({Formula(a, b)}, {{-2, 0, 0}});
  merger.node = engine::Handle<progression::ProgressionNode>(&built);
  ModelStack& stack = w.Carrier({&a});
  stack.Tf().SetPosition(MergerWorld::kAtMerger);
  w.Seconds(1.0f);
  EXPECT_EQ(stack.Count(), 1);
  built.SetLevel(1, false);
  w.Seconds(1.0f);
  EXPECT_EQ(stack.Count(), 0);
  EXPECT_EQ(w.CellKind(0), &a);

  const engine::Handle<ModelStackableMerger> listed(&merger);
  EXPECT_TRUE(ModelStackableMerger::Set().Contains(listed));
  merger.Owner().SetActive(false);
  EXPECT_FALSE(ModelStackableMerger::Set().Contains(listed));
}

// While the result of a merge waits 0.3 s, another carrier lays a D on the freed cell: the
// result finds no free cell. It waits at the merge point, held by nothing else, until a
// cell frees or a stack comes that can take it.
class MergerNoFreeCellTest : public MergerTest {
 protected:
  void SetUp() override {
    w.MakeMerger({Formula(a, b), Formula(d, b)}, {{-2, 0, 0}, {2, 0, 0}});
    w.cells[0]->Push(w.Item(a));
    w.cells[1]->Push(w.Item(c));
    ModelStack& merging = w.Carrier({&a});
    ModelStack& dropping = w.Carrier({&d});
    merging.Tf().SetPosition(MergerWorld::kAtMerger);
    dropping.Tf().SetPosition(MergerWorld::kAtMerger);
    ASSERT_TRUE(RunUntil([&] { return merging.Count() == 0 && dropping.Count() == 0; }, 0.3f));
    merging.Tf().SetPosition(MergerWorld::kAway);
    dropping.Tf().SetPosition(MergerWorld::kAway);
    Watch(0.5f);
    ASSERT_EQ(w.merger->Waiting().size(), 1u);
  }

  ModelStackable& Result() { return *w.merger->Waiting().front().Get(); }
};

TEST_F(MergerNoFreeCellTest, TheResultWaitsAtTheMergePointHeldByNothingElse) {
  engine::LogCapture log;
  ModelStackable& result = Result();
  EXPECT_EQ(result.Definition().Get(), &b);
  EXPECT_TRUE(result.Visible.Value());
  EXPECT_LT(glm::distance(result.Tf().Position(), MergerWorld::kMergePoint), 1e-4f);
  EXPECT_EQ(w.CellKind(0), &d);
  EXPECT_EQ(w.CellKind(1), &c);
  Watch(3.0f);
  EXPECT_EQ(w.merger->Waiting().size(), 1u);
  EXPECT_EQ(w.InPlay(b), 1);
  EXPECT_TRUE(log.AtLevel(engine::LogLevel::kError).empty());
}

TEST_F(MergerNoFreeCellTest, TheResultTakesTheNextCellThatFrees) {
  ModelStackable& result = Result();
  // This carrier takes C only, so it frees the C's cell and leaves the result alone.
  ModelStack& picker = w.Carrier({});
  picker.Allowed = engine::Handle<StackableDefinition>(&c);
  picker.Tf().SetPosition({2.0f, 0.0f, 0.5f});
  Watch(2.5f);  // the drop's cooldown runs out first
  EXPECT_EQ(picker.Count(), 1);
  EXPECT_TRUE(w.merger->Waiting().empty());
  EXPECT_EQ(w.cells[1]->Content(), &result);
  EXPECT_LT(glm::distance(result.Tf().Position(), w.cells[1]->Tf().Position()), 1e-4f);
  EXPECT_EQ(w.InPlay(b), 1);
}

TEST_F(MergerNoFreeCellTest, TheResultJoinsTheNextStackThatComes) {
  ModelStackable& result = Result();
  ModelStack& next = w.Carrier({});
  next.Tf().SetPosition(MergerWorld::kAtMerger);
  Watch(2.5f);
  ASSERT_EQ(next.Count(), 1);
  EXPECT_EQ(next.Peek(), &result);
  EXPECT_TRUE(w.merger->Waiting().empty());
  EXPECT_EQ(w.CellKind(0), &d);
  EXPECT_EQ(w.CellKind(1), &c);
}

TEST(MergerCellTest, AnItemLetGoMidFlightStaysWhereItIsPut) {
  MergerWorld w;
  StackableDefinition& a = w.Define("A", 1.0f);
  w.MakeMerger({}, {{3, 0, 0}});
  MergerCell& cell = *w.cells[0];
  ModelStackable& item = w.Item(a, {-3, 0, 0});
  ASSERT_TRUE(cell.Push(item));
  ModelStackable& other = w.Item(a);
  EXPECT_FALSE(cell.Push(other)) << "a cell holds one item";
  w.Frames(6);
  EXPECT_EQ(cell.Pop(), &item);
  EXPECT_TRUE(cell.IsFree());
  EXPECT_EQ(cell.Pop(), nullptr);
  item.Tf().SetPosition({0, 0, 9});
  w.Settle();
  EXPECT_EQ(item.Tf().Position(), engine::Vec3(0, 0, 9));
}

}  // namespace
}  // namespace modules::stacking
