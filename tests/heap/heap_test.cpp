#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/dependency_management/entity_set.h"
#include "core/ez_tween/ez.h"
#include "core/ez_tween/ez_runner.h"
#include "core/mvvm/kel_behaviour.h"
#include "core/state_machine/a_state.h"
#include "core/state_machine/fsm.h"
#include "engine/async/task.h"
#include "engine/math/math_util.h"
#include "engine/math/vec.h"
#include "engine/objects/component.h"
#include "engine/objects/game_object.h"
#include "engine/prefs/sqlite_prefs.h"
#include "engine/world/world.h"
#include "sdk/analytics/analytics_transport.h"
#include "tests/support/scratch_dir.h"
#include "tools/alloc_counter/alloc_counter.h"

// What the game does every few frames of a busy venue, checked to take nothing from the
// heap once its pools, logs and buffers have their size: allocations are counted as the
// benchmarks count them, through operator new.
namespace {

using bistro::alloc_counter::AllocationCount;

template <class F>
std::int64_t AllocationsDuring(F&& work) {
  const std::int64_t before = AllocationCount();
  work();
  return AllocationCount() - before;
}

// Coins flying to the player: a queue a coin, a rise and a fall that capture the coin's
// handle and its path, then a call that puts the coin back; each queue dies once done.
TEST(HeapTest, TweenAnimationsOnceWarmAllocateNothing) {
  engine::World world;
  const engine::World::Scope scope(world);
  core::ez_tween::EZRunner runner(world);
  engine::GameObject& coin = world.CreateObject("coin");
  const engine::Handle<engine::GameObject> self(&coin);
  int landed = 0;
  const auto flights = [&] {
    for (int i = 0; i < 24; ++i) {
      const engine::Vec3 start(static_cast<float>(i), 0.0f, 0.0f);
      const engine::Vec3 middle = start + engine::Vec3(0.0f, 4.0f, 0.0f);
      const engine::Quat turn = engine::QuatFromEuler(engine::Vec3(0.0f, 90.0f, 0.0f));
      core::ez_tween::EZ::Spawn()
          ->Tween(0.2f,
                  [self, start, middle, turn](const core::ez_tween::EZData& d) {
                    if (engine::GameObject* object = self.Get()) {
                      object->Tf().SetPosition(engine::Lerp(start, middle, d.Linear));
                      object->Tf().SetRotation(turn);
                    }
                  })
          .Tween(0.3f,
                 [self, middle, turn, start](const core::ez_tween::EZData& d) {
                   if (engine::GameObject* object = self.Get()) {
                     object->Tf().SetPosition(engine::Lerp(middle, start, d.Linear));
                     object->Tf().SetRotation(turn);
                   }
                 })
          .Call([&landed] { ++landed; });
    }
    for (int frame = 0; frame < 40; ++frame) world.Frame(1.0f / 60.0f);
  };
  flights();  // the pools reach their size
  EXPECT_EQ(landed, 24);
  const std::int64_t made = AllocationsDuring(flights);
  EXPECT_EQ(landed, 48) << "every coin landed again";
  EXPECT_EQ(runner.ScheduledCount(), 0u) << "finished queues leave the runner";
  EXPECT_EQ(made, 0) << "heap allocations for 24 coin flights";
}

// Every sweep of money and every purchase writes analytics records, held until the
// frame's save is committed.
TEST(HeapTest, AnalyticsCallsAllocateNothing) {
  const test_support::ScratchDir dir;
  sdk::AnalyticsTransport transport;
  std::string error;
  ASSERT_TRUE(transport.Open((dir / "analytics.jsonl").string(), error)) << error;
  transport.HoldLines();
  const auto frameOfCalls = [&](int i) {
    transport.ResourceFlow(sdk::ResourceFlowType::kSource, "Money", 5 + i, 1000 + i,
                           "ModelLootableBatch", "Checkout", sdk::ResourceReason::kOther);
    transport.DesignEvent("NodeUpgraded:Scene0:CoffeeMachine:Level2:Paid");
    transport.WriteHeld();
  };
  frameOfCalls(0);
  const std::int64_t made = AllocationsDuring([&] {
    for (int i = 1; i < 1500; ++i) frameOfCalls(i);  // past the log's capacity: it wraps
  });
  EXPECT_EQ(transport.Calls().Total(), 3000u);
  EXPECT_EQ(transport.Calls().Last()["name"], "NodeUpgraded:Scene0:CoffeeMachine:Level2:Paid");
  EXPECT_EQ(made, 0) << "heap allocations for 1500 frames of analytics calls";
}

// Balances and node levels are stored as they change, and committed at the end of the
// frame.
TEST(HeapTest, StoringAndCommittingKnownKeysAllocatesNothing) {
  const test_support::ScratchDir dir;
  engine::SqlitePrefs prefs(dir / "save.db");
  const std::array<std::string, 3> keys{"Balance.Money.Scene0", "Node.CoffeeMachine.Scene0.Level",
                                        "QuestQueue.Scene0.Step"};
  const auto frame = [&](int i) {
    for (const std::string& key : keys) prefs.SetInt(key, i);
    prefs.Flush();
  };
  frame(0);
  const std::int64_t made = AllocationsDuring([&] {
    for (int i = 1; i < 200; ++i) frame(i);
  });
  EXPECT_EQ(prefs.GetInt(keys[1], -1), 199);
  EXPECT_FALSE(prefs.HasPendingChanges());
  EXPECT_EQ(made, 0) << "heap allocations for 200 frames of stored values";
}

// A customer walks through its states: each a fresh object, made in its machine's blocks.
class Walker;
class WalkState : public core::state_machine::AState<Walker, WalkState> {
 public:
  explicit WalkState(int left) : left_(left) {}
  void Enter() override;

 private:
  int left_;
  std::array<float, 12> target_{};  // room for what a real state keeps
};
class Walker {
 public:
  core::state_machine::FSM<Walker, WalkState> fsm;
  int steps = 0;
};
void WalkState::Enter() {
  ++Subject().steps;
  if (left_ > 0) ChangeState<WalkState>(left_ - 1);
}

TEST(HeapTest, ActorsChangingStateOnceWarmAllocateNothing) {
  Walker walker;
  walker.fsm.InitWith<WalkState>(walker, 10);  // the machine's blocks reach their number
  const std::int64_t made = AllocationsDuring([&] {
    for (int i = 0; i < 50; ++i) walker.fsm.InitWith<WalkState>(walker, 10);
  });
  EXPECT_EQ(walker.steps, 51 * 11);
  EXPECT_EQ(made, 0) << "heap allocations for 550 changes of state";
}

// Customers and coins join and leave their sets all the time, with listeners told.
TEST(HeapTest, MembersJoiningAndLeavingASetOnceWarmAllocateNothing) {
  engine::World world;
  const engine::World::Scope scope(world);
  std::vector<engine::Handle<engine::GameObject>> objects;
  for (int i = 0; i < 6; ++i) objects.emplace_back(&world.CreateObject("member"));
  core::dependency_management::EntitySet<engine::GameObject> set;
  std::size_t heard = 0;
  const engine::Subscription listening =
      set.Subscribe([&heard](const std::vector<engine::Handle<engine::GameObject>>& members) {
        heard = members.size();
      });
  const auto churn = [&] {
    for (const auto& object : objects) set.Add(object);
    for (const auto& object : objects) set.Remove(object);
  };
  churn();
  const std::int64_t made = AllocationsDuring([&] {
    for (int i = 0; i < 100; ++i) churn();
  });
  EXPECT_EQ(set.Count(), 0);
  EXPECT_EQ(heard, 0u);
  EXPECT_EQ(made, 0) << "heap allocations for 600 members joining and leaving";
}

// Coins credited later and bubbles shown later are tasks of a frame or two, started many
// times a minute: their frames, of two sizes here, and their records come back to be used
// again.
class Crediting : public engine::Component {};

engine::Task<> WaitAFrame(int* steps) {
  co_await engine::NextFrame();
  ++*steps;
}

engine::Task<> CreditLater(int amount, int* credited, int* steps) {
  const std::array<double, 8> room{};  // a larger frame than the awaited one
  co_await WaitAFrame(steps);
  co_await engine::WaitSeconds(0.05);
  *credited += amount + static_cast<int>(room[0]);
}

TEST(HeapTest, TasksStartedAndFinishedOnceWarmAllocateNothing) {
  engine::World world;
  const engine::World::Scope scope(world);
  auto& crediting = world.CreateObject("inventory").AddComponent<Crediting>();
  int credited = 0;
  int steps = 0;
  const auto burst = [&] {
    for (int i = 0; i < 16; ++i) crediting.StartTask(CreditLater(1, &credited, &steps));
    for (int frame = 0; frame < 12; ++frame) world.Frame(1.0f / 60.0f);
  };
  burst();  // frames and records reach their number
  ASSERT_EQ(credited, 16);
  const std::int64_t made = AllocationsDuring([&] {
    for (int i = 0; i < 20; ++i) burst();
  });
  EXPECT_EQ(credited, 16 * 21);
  EXPECT_EQ(steps, 16 * 21);
  EXPECT_EQ(world.Tasks().Count(), 0u) << "finished tasks leave the scheduler";
  EXPECT_EQ(made, 0) << "heap allocations for 320 tasks started and finished";
}

// A pooled object's view models look up their neighbours on its first activation, often in
// the middle of play: the first answers are kept in the behaviour itself.
class Looking : public core::mvvm::KelBehaviour {
 public:
  template <class T>
  T* Component() {
    return ResolveComponent<T>(false);
  }
  template <class T>
  T* Parent() {
    return ResolveParent<T>();
  }
  template <class T>
  T* Child() {
    return ResolveChild<T>();
  }
};
class Marker : public engine::Component {};

TEST(HeapTest, AViewModelsFirstLookupsAllocateNothing) {
  engine::World world;
  const engine::World::Scope scope(world);
  engine::GameObject& root = world.CreateObject("window");
  auto& above = root.AddComponent<Marker>();
  engine::GameObject& middle = world.CreateObject("button", &root);
  auto& looking = middle.AddComponent<Looking>();
  engine::GameObject& leaf = world.CreateObject("icon", &middle);
  auto& below = leaf.AddComponent<Marker>();
  Marker* parent = nullptr;
  Marker* child = nullptr;
  Crediting* missing = nullptr;
  const std::int64_t made = AllocationsDuring([&] {
    parent = looking.Parent<Marker>();
    child = looking.Child<Marker>();
    missing = looking.Component<Crediting>();
    for (int i = 0; i < 10; ++i) parent = looking.Parent<Marker>();
  });
  EXPECT_EQ(parent, &above);
  EXPECT_EQ(child, &below);
  EXPECT_EQ(missing, nullptr);
  EXPECT_EQ(made, 0) << "heap allocations for a behaviour's first three lookups";
}

}  // namespace
