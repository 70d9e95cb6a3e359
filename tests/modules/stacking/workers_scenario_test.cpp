/*
 * Runs hired workers through a loaded venue and checks how they pick a pile, carry its goods and
 * cope when a source, a target or a worker goes away. A worker's state machine moves between
 * collecting, where it may lock one source, and delivering, where it holds a current target; the
 * static helpers expose those states. Tests start work by giving piles a capacity and goods with
 * Fill, then step frames or wait for a condition. Workers, targets and pools are read through
 * shared sets and instances, so each scenario builds its own venue.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <functional>
#include <vector>

#include "core/pooling/prefab_pool.h"
#include "engine/navigation/nav_agent.h"
#include "engine/world/world.h"
#include "modules/boosters/boosters_types.h"
#include "modules/progression/nodes/progression_node.h"
#include "modules/progression/progression_types.h"
#include "modules/stacking/batch_worker_source.h"
#include "modules/stacking/i_worker_target.h"
#include "modules/stacking/model_stack_worker.h"
#include "modules/stacking/model_stackable_recycler.h"
#include "modules/stacking/model_worker_spawner.h"
#include "modules/stacking/recycler_worker_target.h"
#include "modules/stacking/s_worker_collect.h"
#include "modules/stacking/s_worker_deliver.h"
#include "modules/stacking/stackables/model_stack.h"
#include "modules/stacking/stackables/model_stackable.h"
#include "modules/stacking/stackables/model_stackable_batch.h"
#include "modules/stacking/stackables/stackable_definition.h"
#include "modules/stacking/stacking_types.h"
#include "tests/modules/fixture_venue.h"

namespace modules::stacking {
namespace {

constexpr float kWorkerFrame = 1.0f / 60.0f;

// The content fixture on the real frame loop and navigation: two bun piles that workers
// take from (West has the higher priority), a bun counter and a cup counter they deliver
// to, a chill point, a bin at the recycle point, and the spawner that hires them.
class WorkersVenue : public modules::testing::VenuePrefs, public modules::testing::FixtureVenue {
 public:
  WorkersVenue()
      : FixtureVenue(prefs, "workers", [](engine::TypeRegistry& types) {
          progression::RegisterTypes(types);
          boosters::RegisterTypes(types);
          RegisterTypes(types);
        }) {
    Frames(1);  // the scene came at the end of the first frame; its starts run now
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Frame(kWorkerFrame);
  }
  // The cast drops any part of a frame, so the run can end slightly short of the time asked for.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kWorkerFrame)); }
  // Runs until `done` holds, for at most `seconds`; whether it came to hold.
  bool RunUntil(const std::function<bool()>& done, float seconds = 20.0f) {
    // The condition is tested before each frame, so one that already holds costs no time. The test
    // after the loop catches a condition met by the very last frame.
    for (int i = 0; i < static_cast<int>(seconds / kWorkerFrame); ++i) {
      if (done()) return true;
      world->Frame(kWorkerFrame);
    }
    return done();
  }

  ModelStackableBatch& Pile(const char* path) { return Get<ModelStackableBatch>(path); }
  // A pile holding `amount` of its goods out of `capacity`.
  ModelStackableBatch& Fill(const char* path, int capacity, int amount) {
    // Goods are added to what the pile already holds, so the amount is exact only when the pile
    // starts empty.
    ModelStackableBatch& pile = Pile(path);
    pile.Capacity.SetValue(capacity);
    for (int i = 0; i < amount; ++i) pile.Spawn(pile.AnchorTf());
    return pile;
  }
  progression::ProgressionNode& Node(const char* file) {
    // The node is the shared asset, so a level set through this reference is seen by whatever else
    // in the venue uses it. The file must name a loaded asset, as the result is dereferenced at
    // once.
    return *library->FindAsset<progression::ProgressionNode>(file).Get();
  }
  const StackableDefinition& Bun() {
    return *library->FindAsset<StackableDefinition>("assets/bun.json").Get();
  }
  std::size_t BunsInPool() {
    // Counts the buns waiting for reuse, not those on piles or in hands. Tests take it before and
    // after an event and compare the difference.
    return core::pooling::PrefabPool<ModelStackable>::Instance(Bun().prefab).ReadyCount();
  }

  // The first worker, on its way to the counter with the three buns of West.
  ModelStackWorker& LoadedWorker() {
    // Three buns to fetch and ten free places at the counter give the worker both a source and a
    // target.
    Fill("West", 6, 3);
    Fill("Counter", 10, 0);
    // at() throws when nobody has been hired, instead of reading past the end.
    ModelStackWorker& worker = *Workers().at(0);
    // Both conditions matter: the state shows that collecting is over, and the count that the
    // whole pile was taken.
    const bool loaded =
        RunUntil([&] { return Delivering(worker) != nullptr && worker.Stack()->Count() == 3; });
    // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
    EXPECT_TRUE(loaded) << "the worker never came away with the buns";
    return worker;
  }

  std::vector<ModelStackWorker*> Workers() const {
    std::vector<ModelStackWorker*> found;
    // The list is built anew on each call and holds plain pointers, so call it again after hiring
    // or destroying a worker.
    for (const auto& handle : ModelStackWorker::Set().List()) found.push_back(handle.Get());
    return found;
  }
  static SWorkerCollect* Collecting(ModelStackWorker& worker) {
    // Null when the worker is in another state. The state belongs to the worker's machine, so
    // fetch it again after running frames.
    return dynamic_cast<SWorkerCollect*>(&worker.Fsm.State());
  }
  static SWorkerDeliver* Delivering(ModelStackWorker& worker) {
    return dynamic_cast<SWorkerDeliver*>(&worker.Fsm.State());
  }
  engine::Vec3 At(const char* path) const { return world->Find(path)->Tf().Position(); }
};

float WorkerFloorDistance(const engine::Vec3& a, const engine::Vec3& b) {
  // Height is left out, so a worker standing on the floor can be measured against a marker placed
  // above it.
  return glm::length(engine::Vec3(a.x - b.x, 0.0f, a.z - b.z));
}

void ExpectWorkersVenueLoaded(const WorkersVenue& venue) {
  ASSERT_TRUE(venue.library->Ok())
      << venue.library->Errors().front().file << ": " << venue.library->Errors().front().path
      << ": " << venue.library->Errors().front().problem;
}

TEST(WorkersScenarioTest, TwoWorkersShareOneSourceWithoutDoubleCollecting) {
  WorkersVenue venue;
  ExpectWorkersVenueLoaded(venue);
  // The second worker is hired before any goods are put down, so both are free when the buns
  // appear.
  venue.Node("assets/hire.json").SetLevel(2, false);
  venue.Frames(2);
  ASSERT_EQ(venue.Workers().size(), 2u);
  ModelStackableBatch& west = venue.Fill("West", 6, 2);
  ModelStackableBatch& counter = venue.Fill("Counter", 10, 0);
  auto& source = venue.Get<BatchWorkerSource>("West");

  ModelStackWorker* collector = nullptr;
  // Twelve seconds, checked after every frame, because a lock that was shared or passed on for a
  // moment would not show in the final state.
  for (int frame = 0; frame < 60 * 12; ++frame) {
    venue.Frames(1);
    int locking = 0;
    for (ModelStackWorker* worker : venue.Workers()) {
      // Only a worker whose collecting state names West counts; the other may be collecting too,
      // but with no source.
      if (const SWorkerCollect* state = WorkersVenue::Collecting(*worker);
          state != nullptr && state->Source() == &source) {
        ++locking;
        // The first worker seen with the lock is fixed as the collector for the rest of the run.
        if (collector == nullptr) collector = worker;
        ASSERT_EQ(worker, collector) << "frame " << frame << ": the lock changed hands";
        // The two sides must agree: the worker's state names the source, and the source names the
        // worker.
        ASSERT_EQ(source.CurrentWorker(), worker);
      }
    }
    ASSERT_LE(locking, 1) << "frame " << frame;
  }
  ASSERT_NE(collector, nullptr);
  EXPECT_EQ(counter.Amount.Value(), 2) << "both buns went to the counter";
  EXPECT_EQ(west.Amount.Value(), 0);
  for (ModelStackWorker* worker : venue.Workers()) {
    if (worker == collector) continue;
    EXPECT_EQ(worker->Stack()->Count(), 0);
    // It waits beside the chill point, at its own offset.
    const SWorkerCollect* idle = WorkersVenue::Collecting(*worker);
    ASSERT_NE(idle, nullptr);
    // The offset is one unit long, up to rounding, so idle workers stand on a circle around the
    // chill point.
    EXPECT_NEAR(glm::length(idle->ChillOffset), 1.0f, 1e-4f);
    EXPECT_LT(WorkerFloorDistance(worker->Position(), venue.At("Chill") + idle->ChillOffset), 0.6f);
  }
  EXPECT_FALSE(source.Locked()) << "the lock ends with the collecting";
}

// Which of the two piles a worker picks: the fullest first, whatever the priority; of
// equally full ones the higher priority (West). With one pile left after that, the coin
// flip between nearest and random cannot change the answer.
TEST(WorkersScenarioTest, TheFullestWantedPileIsChosenThenTheHigherPriority) {
  struct Case {
    int westCapacity, westAmount, eastCapacity, eastAmount;
    const char* chosen;
  };
  // Fullest means fewest free places, not the highest share or amount. In the first row both piles
  // are half full and West holds more, yet East wins with 4 - 2 = 2 free against 10 - 5 = 5.
  const Case cases[] = {
      {10, 5, 4, 2, "East"},  // 5 free at West, 2 at East
      {4, 2, 10, 5, "West"},  // the other way round
      {4, 2, 4, 2, "West"},   // equally full: priority decides
      {4, 0, 4, 2, "East"},   // an empty pile is no candidate
  };
  for (const Case& c : cases) {
    // A new venue for each row, so no goods, locks or worker positions carry over.
    WorkersVenue venue;
    ExpectWorkersVenueLoaded(venue);
    venue.Fill("West", c.westCapacity, c.westAmount);
    venue.Fill("East", c.eastCapacity, c.eastAmount);
    venue.Fill("Counter", 10, 0);
    ModelStackWorker& worker = *venue.Workers().at(0);
    std::vector<BatchWorkerSource*> candidates;
    // The choice has a random part, so it is drawn eight times. No frames run in between, and each
    // draw must give the same pile.
    for (int draw = 0; draw < 8; ++draw) {
      SWorkerCollect::Candidates(worker, candidates);
      const BatchWorkerSource* picked = SWorkerCollect::Choose(worker, candidates);
      ASSERT_NE(picked, nullptr);
      EXPECT_EQ(picked->Owner().Name(), c.chosen)
          << "West " << c.westAmount << "/" << c.westCapacity << ", East " << c.eastAmount << "/"
          << c.eastCapacity;
    }
  }
}

TEST(WorkersScenarioTest, GoodsGoOnlyWhereTheyAreWanted) {
  WorkersVenue venue;
  ExpectWorkersVenueLoaded(venue);
  ModelStackableBatch& west = venue.Fill("West", 6, 3);
  ModelStackableBatch& counter = venue.Fill("Counter", 0, 0);  // full: wants nothing
  ModelStackableBatch& cups = venue.Fill("CupCounter", 10, 0);
  ModelStackWorker& worker = *venue.Workers().at(0);

  // Long enough for a trip to begin if the worker were going to make one.
  venue.Seconds(6.0f);
  EXPECT_EQ(west.Amount.Value(), 3) << "no target wants buns: the pile is left alone";
  EXPECT_EQ(worker.Stack()->Count(), 0);
  EXPECT_FALSE(venue.Get<BatchWorkerSource>("West").Locked());
  // The limit is the one-unit offset from the chill point plus 0.6 of slack for where the worker
  // comes to a stop.
  EXPECT_LT(WorkerFloorDistance(worker.Position(), venue.At("Chill")), 1.6f);

  counter.Capacity.SetValue(2);  // room for two
  ASSERT_TRUE(venue.RunUntil([&] { return counter.Amount.Value() == 2; }));
  // An extra second in which a surplus delivery, or one to the wrong counter, would show up.
  venue.Seconds(1.0f);
  EXPECT_EQ(cups.Amount.Value(), 0) << "buns never go to the cup counter";
  EXPECT_EQ(counter.Amount.Value(), 2);
  // The third bun stays on the pile or with the worker: nothing wants it now.
  EXPECT_EQ(west.Amount.Value() + worker.Stack()->Count(), 1);
}

TEST(WorkersScenarioTest, UndeliverableGoodsWaitOutThePatienceThenGoToTheRecyclePoint) {
  WorkersVenue venue;
  ExpectWorkersVenueLoaded(venue);
  ModelStackWorker& worker = venue.LoadedWorker();
  ModelStackableBatch& counter = venue.Pile("Counter");
  venue.Frames(10);

  counter.Capacity.SetValue(0);  // the counter fills up before the worker arrives
  const double fullAt = venue.world->Time().time;
  // The baseline is taken while the three buns are carried, so they are not yet in it.
  const std::size_t pooled = venue.BunsInPool();
  int recycled = 0;
  const engine::Subscription counting =
      venue.Get<ModelStackableRecycler>("Bin").OnRecycle.Subscribe([&recycled] { ++recycled; });
  venue.Seconds(1.0f);  // it comes to a halt where it is
  const engine::Vec3 waitedAt = worker.Position();
  // Stops 0.1 s before the patience runs out, so that rounding of the clock cannot put the last
  // check past the deadline.
  while (venue.world->Time().time < fullAt + worker.patienceSeconds - 0.1) {
    venue.Frames(1);
    ASSERT_LT(WorkerFloorDistance(worker.Position(), waitedAt), 0.05f)
        << "it waits in place at " << venue.world->Time().time - fullAt << " s";
  }
  EXPECT_EQ(worker.Stack()->Count(), 3);
  // Runs from about 0.1 s before the deadline to about 0.2 s after it. The worker has hardly moved
  // by then, so its destination is checked and not its position.
  venue.Seconds(0.3f);
  EXPECT_LT(WorkerFloorDistance(worker.Agent()->Destination(), venue.At("Bin")), 0.5f)
      << "patience over, it heads for the recycle point";
  ASSERT_TRUE(venue.RunUntil([&] { return worker.Stack()->Count() == 0; }));
  // The event comes once for each bun.
  EXPECT_EQ(recycled, 3);
  venue.Seconds(1.0f);
  EXPECT_EQ(venue.BunsInPool(), pooled + 3) << "the bin sends them home";
  EXPECT_NE(WorkersVenue::Collecting(worker), nullptr) << "empty-handed, it looks for work";
  // The goods did not slip into the full counter on the way.
  EXPECT_EQ(counter.Amount.Value(), 0);
}

// A bin that lists buns as its worker goods is a target that never fills: with the
// counter full, the worker takes the pile's buns there and the bin swallows them.
TEST(WorkersScenarioTest, ABinTakesWhatItIsATargetFor) {
  WorkersVenue venue;
  ExpectWorkersVenueLoaded(venue);
  ModelStackableBatch& west = venue.Fill("West", 6, 3);
  venue.Fill("Counter", 0, 0);
  engine::GameObject& bin = *venue.world->Find("Bin");
  // The target is added while the venue is running, so it has to join the shared set of targets by
  // itself, which the Contains check below confirms.
  auto& target = bin.AddComponent<RecyclerWorkerTarget>();
  target.requiredStackable = venue.library->FindAsset<StackableDefinition>("assets/bun.json");
  EXPECT_FALSE(target.IsFull());
  // The number of free places is a constant, so it does not shrink as buns are swallowed.
  EXPECT_EQ(target.FreeSlots(), RecyclerWorkerTarget::kFreeSlots);
  EXPECT_TRUE(IWorkerTarget::Set().Contains(engine::Handle<IWorkerTarget>(&target)));
  int recycled = 0;
  const engine::Subscription counting =
      bin.GetComponent<ModelStackableRecycler>()->OnRecycle.Subscribe([&recycled] { ++recycled; });

  ASSERT_TRUE(venue.RunUntil([&] { return recycled == 3; }, 30.0f));
  EXPECT_EQ(west.Amount.Value(), 0);
  EXPECT_EQ(venue.Workers().at(0)->Stack()->Count(), 0);

  // Disabling takes the bin out of the set at once, without a frame in between. With the counter
  // still full, the new buns have nowhere to go.
  target.SetEnabled(false);
  EXPECT_FALSE(IWorkerTarget::Set().Contains(engine::Handle<IWorkerTarget>(&target)));
  venue.Fill("West", 6, 2);
  venue.Seconds(6.0f);
  EXPECT_EQ(west.Amount.Value(), 2) << "a disabled bin wants nothing";
}

TEST(WorkersScenarioTest, WorkersComeWithTheUpgradeFeedback) {
  WorkersVenue venue;
  ExpectWorkersVenueLoaded(venue);
  auto& spawner = venue.Get<ModelWorkerSpawner>("Hiring");
  progression::ProgressionNode& hire = venue.Node("assets/hire.json");
  ASSERT_EQ(hire.Level().Value(), 1);
  ASSERT_EQ(venue.Workers().size(), 1u);

  hire.Level().SetValue(3);  // the level alone, without its feedback
  venue.Frames(3);
  EXPECT_EQ(venue.Workers().size(), 1u);
  // Emit hires before it returns, as no frame runs before the check. One worker was there and the
  // level is 3, so two are added.
  spawner.AmountUpgradedFeedback.Emit();
  EXPECT_EQ(venue.Workers().size(), 3u);
  EXPECT_EQ(spawner.Current().size(), 3u);
  for (ModelStackWorker* worker : venue.Workers()) {
    EXPECT_LT(WorkerFloorDistance(worker->Position(), venue.At("Hiring")), 0.5f)
        << "hired at the spawner";
  }
  // The feedback fills up to the level and does not add a fixed number, so repeating it is
  // harmless.
  spawner.AmountUpgradedFeedback.Emit();
  EXPECT_EQ(venue.Workers().size(), 3u) << "as many as the level, no more";

  // The level goes from 3 to 4, but the fourth worker appears only after the next frame.
  hire.Upgrade(false);  // a purchase plays the feedback at the end of its frame
  EXPECT_EQ(venue.Workers().size(), 3u);
  venue.Frames(1);
  EXPECT_EQ(venue.Workers().size(), 4u);
  venue.Seconds(6.0f);
  for (ModelStackWorker* worker : venue.Workers()) {
    EXPECT_LT(WorkerFloorDistance(worker->Position(), venue.At("Chill")), 1.6f)
        << "idle beside the chill point";
  }
}

TEST(WorkersScenarioTest, TheSpeedNodeSetsTheWalkingSpeed) {
  WorkersVenue venue;
  ExpectWorkersVenueLoaded(venue);
  ModelStackWorker& worker = *venue.Workers().at(0);
  EXPECT_FLOAT_EQ(worker.Agent()->speed, 4.0f);
  // The new speed reaches the agent during this call; no frame is needed.
  venue.Node("assets/speed.json").SetLevel(1, false);
  EXPECT_FLOAT_EQ(worker.Agent()->speed, 6.0f);
  venue.Seconds(0.5f);
  // Speed is relative to the agent's own speed: 1 is full pace, even though the agent now moves at
  // 6. The upper bound leaves 0.01 for rounding.
  EXPECT_GT(worker.Speed.Value(), 0.5f) << "walking to the chill point, at a fraction of it";
  EXPECT_LE(worker.Speed.Value(), 1.01f);
}

TEST(WorkersScenarioTest, ADestroyedSourceIsForgottenAndAnotherOneTaken) {
  WorkersVenue venue;
  ExpectWorkersVenueLoaded(venue);
  venue.Fill("West", 6, 3);
  // East starts empty and so is no candidate, which makes West the sure choice.
  ModelStackableBatch& east = venue.Fill("East", 6, 0);
  ModelStackableBatch& counter = venue.Fill("Counter", 10, 0);
  ModelStackWorker& worker = *venue.Workers().at(0);
  auto& west = venue.Get<BatchWorkerSource>("West");
  // The source is locked as soon as the worker sets out, so the station can be destroyed while the
  // worker is walking to it.
  ASSERT_TRUE(venue.RunUntil([&] { return west.CurrentWorker() == &worker; }));
  ASSERT_EQ(worker.Stack()->Count(), 0) << "still on its way";
  venue.world->Destroy(west.Owner());  // the station is rebuilt
  venue.Frames(2);
  // The worker is still in its collecting state, only without a source, so it is ready to choose
  // again.
  EXPECT_EQ(WorkersVenue::Collecting(worker)->Source(), nullptr);
  // East gets its goods only now, after the loss of West has been checked.
  for (int i = 0; i < 3; ++i) east.Spawn(east.AnchorTf());
  ASSERT_TRUE(venue.RunUntil([&] { return counter.Amount.Value() == 3; }, 30.0f))
      << "it took the other pile to the counter";
  EXPECT_EQ(east.Amount.Value(), 0);
}

TEST(WorkersScenarioTest, ADestroyedTargetIsForgottenAndTheGoodsRecycled) {
  WorkersVenue venue;
  ExpectWorkersVenueLoaded(venue);
  ModelStackWorker& worker = venue.LoadedWorker();
  venue.Frames(2);
  // Current is a handle, so it can be asked whether its target still exists even after the target
  // is destroyed.
  ASSERT_TRUE(WorkersVenue::Delivering(worker)->Current.Alive());
  venue.world->Destroy(*venue.world->Find("Counter"));
  venue.Frames(2);
  // The worker stays in the delivering state with the buns in hand; only the target is gone.
  EXPECT_FALSE(WorkersVenue::Delivering(worker)->Current.Alive());
  ASSERT_TRUE(venue.RunUntil([&] { return worker.Stack()->Count() == 0; }, 30.0f))
      << "with no target left it gives up the goods at the bin";
}

TEST(WorkersScenarioTest, AWorkerThatGoesAwaySendsItsGoodsHome) {
  WorkersVenue venue;
  ExpectWorkersVenueLoaded(venue);
  ModelStackWorker& worker = venue.LoadedWorker();
  // A copy of the handles, because the stack goes away with the worker. The buns themselves must
  // survive it.
  std::vector<engine::Handle<ModelStackable>> carried = worker.Stack()->Stack();
  const std::size_t pooled = venue.BunsInPool();
  venue.world->Destroy(worker.Owner());
  venue.Frames(1);
  // The three carried buns were returned to the pool and not destroyed with their carrier.
  EXPECT_EQ(venue.BunsInPool(), pooled + 3);
  for (const auto& item : carried) {
    ASSERT_TRUE(item.Alive());
    EXPECT_FALSE(item->Owner().ActiveInHierarchy()) << "waiting in its pool";
  }
  EXPECT_TRUE(venue.Workers().empty());
}

}  // namespace
}  // namespace modules::stacking
