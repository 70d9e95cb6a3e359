/*
 * Exercises coroutine tasks that a component starts and the world resumes frame by frame.
 * StartTask runs the body at once up to its first wait; later steps run between Update and
 * LateUpdate, and timed waits count game time or real time. The Probe component and the tasks
 * write into one journal, so its order shows who ran when. Tasks are also ended early, by stopping
 * them, destroying their owner or throwing, to check that locals are destroyed and nothing stays
 * registered.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/async/task.h"
#include "engine/log/log.h"
#include "engine/objects/game_object.h"
#include "engine/world/world.h"
#include "tests/engine/objects/probe.h"

namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Task;
using engine::World;
using engine_test::Journal;
using engine_test::Probe;
using engine_test::Take;

// Records the frame count at each resumption.
Task<> AwaitThenMark(engine::WaitAwaiter wait, const World* world, std::int64_t* resumedAt) {
  co_await std::move(wait);
  *resumedAt = world->Time().frameCount;
}

// Waits before each entry, so nothing is written when the task starts and `times` entries take
// `times` frames.
Task<> Note(Journal* j, std::string text, int times) {
  for (int i = 0; i < times; ++i) {
    co_await engine::NextFrame();
    j->push_back(text);
  }
}

// Sets a flag when destroyed: coroutine locals must die when the task is cancelled.
struct Guard {
  bool* destroyed;
  ~Guard() { *destroyed = true; }
};

Task<> WaitForeverWithGuard(bool* destroyed, bool* continued, double seconds) {
  // Lives in the coroutine's own frame, so its destructor runs when the task finishes and also
  // when a suspended task is destroyed.
  const Guard guard{destroyed};
  co_await engine::WaitSeconds(seconds);
  *continued = true;
}

// Sets the flag before its first wait, so even a bare start would be noticed.
Task<> MarkRan(bool* ran) {
  *ran = true;
  co_await engine::NextFrame();
}

Task<int> Child(Journal* j, int value) {
  j->push_back("child.begin");
  co_await engine::NextFrame();
  j->push_back("child.end");
  co_return value;
}

Task<int> Middle(Journal* j) {
  const int v = co_await Child(j, 20);
  co_await engine::NextFrame();
  co_return v + 1;
}

Task<> Parent(Journal* j, int* result) {
  *result = co_await Middle(j);
  j->push_back("parent.end");
}

// Throws only after a wait, so the exception arises during a resumption and not inside StartTask.
Task<int> Failing() {
  co_await engine::NextFrame();
  throw std::runtime_error("child broke");
}

Task<> CatchesChild(std::string* caught) {
  try {
    (void)co_await Failing();
  } catch (const std::runtime_error& e) {
    *caught = e.what();
  }
}

Task<> ThrowsAfterAFrame() {
  co_await engine::NextFrame();
  throw std::runtime_error("boom");
}

class TaskTest : public ::testing::Test {
 protected:
  TaskTest() : host(world.CreateObject("Host").AddComponent<Probe>(j, "h")) {}
  void Frames(int n, float dt = 0.25f) {
    for (int i = 0; i < n; ++i) world.Frame(dt);
  }

  // The order matters: `host` is created from `world` and `j`, so both must come first. Members
  // die in reverse, so the journal outlives the world whose probes write to it.
  Journal j;
  World world;
  Probe& host;
  LogCapture capture;
};

// dt 0.25 s: scaled waits count game time, real waits ignore the scale.
struct WaitCase {
  const char* name;
  float timeScale;
  bool real;
  double seconds;
  std::int64_t expectedFrame;  // -1: not within 40 frames
};

class TaskWaits : public TaskTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(TaskWaits, ResumeOnTheirClock) {
  const WaitCase& c = GetParam();
  world.SetTimeScale(c.timeScale);
  std::int64_t resumedAt = -1;
  host.StartTask(
      AwaitThenMark(c.real ? engine::WaitRealSeconds(c.seconds) : engine::WaitSeconds(c.seconds),
                    &world, &resumedAt));
  Frames(40);
  EXPECT_EQ(resumedAt, c.expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(Cases, TaskWaits,
                         ::testing::Values(WaitCase{"ScaledAtOne", 1.0f, false, 1.0, 4},
                                           WaitCase{"ScaledAtTwo", 2.0f, false, 1.0, 2},
                                           WaitCase{"ScaledAtFifteen", 15.0f, false, 15.0, 4},
                                           WaitCase{"ScaledAtZero", 0.0f, false, 1.0, -1},
                                           WaitCase{"RealAtTwo", 2.0f, true, 1.0, 4},
                                           WaitCase{"RealAtZero", 0.0f, true, 1.0, 4},
                                           WaitCase{"RealAtFifteen", 15.0f, true, 1.0, 4},
                                           WaitCase{"ZeroSecondsIsNextFrame", 1.0f, false, 0.0, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TaskTest, RunsAtOnceUpToItsFirstWaitThenOncePerFrameInTheUpdatePhase) {
  // One frame and a Take clear the entries from the probe's first frame, leaving only what the
  // task adds to a normal one.
  Frames(1);
  Take(j);
  host.StartTask(Note(&j, "task", 2));
  EXPECT_TRUE(j.empty());
  Frames(1);
  EXPECT_EQ(Take(j), (Journal{"h.Update", "task", "h.LateUpdate"}));
  Frames(1);
  EXPECT_EQ(Take(j), (Journal{"h.Update", "task", "h.LateUpdate"}));
  Frames(1);
  EXPECT_EQ(Take(j), (Journal{"h.Update", "h.LateUpdate"}));
  EXPECT_EQ(world.Tasks().Count(), 0u);
}

TEST_F(TaskTest, NextFrameStartedDuringAFrameNeverResumesInThatFrame) {
  std::int64_t resumedAt = -1;
  host.onUpdate = [&](Probe& self) {
    // Tasks resume after Update, so one started here could still be reached in frame 3; it must
    // wait for frame 4.
    if (world.Time().frameCount == 3) {
      self.StartTask(AwaitThenMark(engine::NextFrame(), &world, &resumedAt));
    }
  };
  Frames(5);
  EXPECT_EQ(resumedAt, 4);
}

TEST_F(TaskTest, WaitUntilChecksFromTheNextFrameOnAndResumesWhenTrue) {
  int checks = 0;
  bool open = true;  // already true: still waits for the next frame
  std::int64_t resumedAt = -1;
  host.StartTask(AwaitThenMark(engine::WaitUntil([&] {
                                 ++checks;
                                 return open;
                               }),
                               &world, &resumedAt));
  EXPECT_EQ(checks, 0);
  Frames(1);
  EXPECT_EQ(resumedAt, 1);

  open = false;
  checks = 0;
  resumedAt = -1;
  host.StartTask(AwaitThenMark(engine::WaitUntil([&] {
                                 ++checks;
                                 return open;
                               }),
                               &world, &resumedAt));
  // Frames 2, 3 and 4 ask once each and get false; once `open` is set, frame 5 resumes the task.
  Frames(3);
  EXPECT_EQ(checks, 3);
  EXPECT_EQ(resumedAt, -1);
  open = true;
  Frames(1);
  EXPECT_EQ(resumedAt, 5);
}

TEST_F(TaskTest, FailingWaitConditionIsLoggedAndEndsTheTask) {
  std::int64_t resumedAt = -1;
  host.StartTask(
      AwaitThenMark(engine::WaitUntil([]() -> bool { throw std::runtime_error("no data"); }),
                    &world, &resumedAt));
  // The second frame shows that the failed condition is not tried again: the error count stays at
  // one.
  Frames(2);
  EXPECT_EQ(resumedAt, -1);
  EXPECT_EQ(world.Tasks().Count(), 0u);
  EXPECT_EQ(capture.Count(LogLevel::kError, "Task wait condition failed: no data"), 1);
}

// However its owner dies, a waiting task is cancelled: its continuation never runs and its
// locals are destroyed.
class TaskOwnerDeath : public TaskTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TaskOwnerDeath, CancelsTheTask) {
  const std::string how = GetParam();
  bool destroyed = false;
  bool continued = false;
  host.StartTask(WaitForeverWithGuard(&destroyed, &continued, 0.5));
  EXPECT_EQ(world.Tasks().Count(), 1u);
  if (how == "DestroyObject") world.Destroy(host.Owner());
  if (how == "DestroyComponent") world.Destroy(host);
  if (how == "DestroyImmediate") world.DestroyImmediate(host);
  // The wait of 0.5 s would end after two frames, so four leave time for a task that was wrongly
  // kept to show itself.
  Frames(4);
  EXPECT_FALSE(continued);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(world.Tasks().Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, TaskOwnerDeath,
                         ::testing::Values("DestroyObject", "DestroyComponent", "DestroyImmediate"),
                         [](const auto& param) { return std::string(param.param); });

TEST_F(TaskTest, TaskDueInTheFrameItsOwnerIsDestroyedImmediatelyNeverRuns) {
  bool destroyed = false;
  bool continued = false;
  GameObject& killerObject = world.CreateObject("Killer");
  Probe& killer = killerObject.AddComponent<Probe>(j, "k");
  // 0.25 s is exactly one frame, so the wait ends in the same frame in which the killer acts.
  host.StartTask(WaitForeverWithGuard(&destroyed, &continued, 0.25));
  killer.onUpdate = [this](Probe& self) { self.GetWorld().DestroyImmediate(host.Owner()); };
  Frames(1);  // the wait is over this frame, but its owner died in the update before
  EXPECT_FALSE(continued);
  EXPECT_TRUE(destroyed);
}

TEST_F(TaskTest, TaskThatDestroysItsOwnerEndsThere) {
  int steps = 0;
  // The pointers come in as parameters, which are copied into the coroutine's frame, while
  // captures would stay in the lambda object.
  auto selfDestroy = [](Probe* owner, int* count) -> Task<> {
    for (;;) {
      ++*count;
      // The first step runs in StartTask, the second in frame 1. There the running task destroys
      // its own owner, still reaches the wait below and is not resumed from it.
      if (*count == 2) owner->GetWorld().DestroyImmediate(owner->Owner());
      co_await engine::NextFrame();
    }
  };
  host.StartTask(selfDestroy(&host, &steps));
  Frames(5);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(world.Tasks().Count(), 0u);
}

TEST_F(TaskTest, StopTaskCancelsOnlyThatTask) {
  bool destroyedA = false;
  bool continuedA = false;
  bool destroyedB = false;
  bool continuedB = false;
  const engine::TaskId a = host.StartTask(WaitForeverWithGuard(&destroyedA, &continuedA, 0.5));
  const engine::TaskId b = host.StartTask(WaitForeverWithGuard(&destroyedB, &continuedB, 0.5));
  host.StopTask(a);
  EXPECT_FALSE(world.Tasks().IsRunning(a));
  EXPECT_TRUE(world.Tasks().IsRunning(b));
  // Two frames make up the 0.5 s, so the second task finishes while the stopped one stays silent.
  Frames(2);
  EXPECT_TRUE(destroyedA);
  EXPECT_FALSE(continuedA);
  EXPECT_TRUE(continuedB);
}

TEST_F(TaskTest, StartingATaskOnADestroyedComponentRunsNothing) {
  Probe* raw = &host;
  world.DestroyImmediate(host);
  bool ran = false;
  // The component's memory lasts until the frame ends; its tasks must not start.
  const engine::TaskId id = raw->StartTask(MarkRan(&ran));
  EXPECT_EQ(id, 0u);
  EXPECT_FALSE(ran);
  Frames(2);
  EXPECT_FALSE(ran);
  EXPECT_EQ(world.Tasks().Count(), 0u);
}

TEST_F(TaskTest, ExceptionInATaskIsLoggedWithItsOwnerAndOthersGoOn) {
  host.StartTask(ThrowsAfterAFrame());
  // Needs three frames, two more than the failing task lasts, so it shows that the failure did not
  // stop its neighbour.
  host.StartTask(Note(&j, "other", 3));
  Frames(3);
  const auto errors = capture.AtLevel(LogLevel::kError);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].message, "Task failed: boom");
  EXPECT_EQ(errors[0].context, "Host");
  const Journal all = Take(j);
  EXPECT_EQ(std::count(all.begin(), all.end(), "other"), 3);
}

TEST_F(TaskTest, NestedTasksPassValuesUpAndWaitFrameByFrame) {
  Frames(1);
  host.onUpdate = nullptr;
  Take(j);
  int result = 0;
  host.StartTask(Parent(&j, &result));
  EXPECT_EQ(Take(j), (Journal{"child.begin"}));
  // The child's end hands 20 to Middle in this frame, but Middle then waits once more. In the next
  // frame it returns 20 + 1 = 21, and Parent finishes at once in that same frame.
  Frames(1);
  EXPECT_EQ(Take(j), (Journal{"h.Update", "child.end", "h.LateUpdate"}));
  EXPECT_EQ(result, 0);
  Frames(1);
  EXPECT_EQ(Take(j), (Journal{"h.Update", "parent.end", "h.LateUpdate"}));
  EXPECT_EQ(result, 21);
  EXPECT_EQ(world.Tasks().Count(), 0u);
}

TEST_F(TaskTest, NestedExceptionReachesTheAwaitingTask) {
  std::string caught;
  host.StartTask(CatchesChild(&caught));
  Frames(2);
  EXPECT_EQ(caught, "child broke");
  // An exception caught by the awaiting task counts as handled and is not logged.
  EXPECT_TRUE(capture.AtLevel(LogLevel::kError).empty());
}

TEST_F(TaskTest, CancellingWhileInsideANestedTaskEndsTheWholeChain) {
  int result = 0;
  host.StartTask(Parent(&j, &result));
  world.DestroyImmediate(host);
  // Drops the entries made so far, such as child.begin, so that only later activity could fill the
  // journal.
  Take(j);
  Frames(3);
  EXPECT_TRUE(j.empty());
  EXPECT_EQ(result, 0);
  EXPECT_EQ(world.Tasks().Count(), 0u);
}

}  // namespace
