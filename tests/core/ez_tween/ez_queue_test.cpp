/*
 * Drives tween queues by hand on a virtual clock and checks which actions run, in which frame and
 * with what progress. EZ::Spawn hands out a queue, chained calls add steps to it, and world.Frame
 * makes the runner tick the queues that have work at the end of the frame. Record builds actions
 * that log into the shared calls list, which Of filters by name. The fixture's runner must be
 * alive for Spawn to work, and once it is gone its queues no longer advance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ez_tween/ez.h"
#include "core/ez_tween/ez_runner.h"
#include "engine/log/log.h"
#include "engine/objects/component.h"
#include "engine/world/world.h"
#include "tests/core/ez_tween/ez_fixture.h"

namespace core::ez_tween {
namespace {

// What an action saw, and in which frame.
struct Call {
  std::string who;
  float linear;
  // Seconds into the step, capped at its duration: a one-second tween reports 1 even after a
  // ten-second frame.
  float time;
  std::int64_t frame;
};

class EZQueueTest : public EZFixture {
 protected:
  // The name is captured by value because the action runs long after this call has returned.
  EZAction Record(std::string who) {
    return [this, who](const EZData& d) {
      calls.push_back(Call{who, d.Linear, d.Time, world.Time().frameCount});
    };
  }
  // Returns a snapshot in call order, so it must be taken again after further frames. It is empty
  // if the action never ran.
  std::vector<Call> Of(const std::string& who) const {
    std::vector<Call> out;
    for (const Call& c : calls) {
      if (c.who == who) out.push_back(c);
    }
    return out;
  }
  int Warnings(const std::string& prefix) const {
    return log.CountStartingWith(engine::LogLevel::kWarning, prefix);
  }

  // One list for all queues, so the order between different actions can be checked as well.
  std::vector<Call> calls;
};

TEST_F(EZQueueTest, TweenRisesEachFrameThenTheCallRunsInTheSameTickAsItsEnd) {
  EZ::Spawn()->Tween(1.0f, Record("a")).Call(Record("b"));
  // Six frames, of which the tween needs four; the last two show that a finished queue runs
  // nothing again.
  Run(1.5f, 0.25f);

  const std::vector<Call> a = Of("a");
  ASSERT_EQ(a.size(), 4u);
  const float expected[] = {0.25f, 0.5f, 0.75f, 1.0f};
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_FLOAT_EQ(a[i].linear, expected[i]) << i;
    EXPECT_EQ(a[i].frame, static_cast<std::int64_t>(i + 1));
  }
  EXPECT_FLOAT_EQ(a.back().time, 1.0f);
  const std::vector<Call> b = Of("b");
  ASSERT_EQ(b.size(), 1u);
  EXPECT_FLOAT_EQ(b[0].linear, 1.0f);
  EXPECT_EQ(b[0].frame, a.back().frame);
  EXPECT_EQ(calls.back().who, "b");
}

TEST_F(EZQueueTest, AfterALongPauseOneTickCompletesEveryStepOnceInOrder) {
  EZ::Spawn()->Tween(1.0f, Record("a")).Tween(1.0f, Record("b")).Tween(1.0f, Record("c"));
  // The steps end at 1, 2 and 3 seconds, all inside this one frame; each passes its leftover time
  // to the next and reports only its end.
  world.Frame(10.0f);

  ASSERT_EQ(calls.size(), 3u);
  const char* order[] = {"a", "b", "c"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(calls[i].who, order[i]);
    EXPECT_FLOAT_EQ(calls[i].linear, 1.0f);
    EXPECT_FLOAT_EQ(calls[i].time, 1.0f);
  }
  EXPECT_EQ(runner->ScheduledCount(), 0u);
}

TEST_F(EZQueueTest, StepsFollowEachOtherWithoutDrift) {
  // 0.3 s frames against 0.5 s steps: the second step starts at 0.5, not at the frame
  // that noticed the end of the first.
  EZ::Spawn()->Tween(0.5f, Record("a")).Tween(0.5f, Record("b"));
  world.Frame(0.25f);
  world.Frame(0.5f);  // now 0.75: a ended at 0.5, b is 0.25 in
  const std::vector<Call> b = Of("b");
  ASSERT_EQ(b.size(), 1u);
  EXPECT_FLOAT_EQ(b[0].time, 0.25f);
  // 0.25 s into a 0.5 s step is a progress of 0.5. Had b been timed from the frame at 0.75, it
  // would have had no progress yet.
  EXPECT_FLOAT_EQ(b[0].linear, 0.5f);
}

TEST_F(EZQueueTest, ForwardFinishesTheRemainingStepsAndLeavesTheQueueIdle) {
  EZQueuePtr queue = EZ::Spawn();
  queue->Tween(1.0f, Record("a")).Tween(2.0f, Record("b"));
  // Forward runs the remaining actions inside this call, each once with its final values, and
  // needs no frame.
  queue->Forward();

  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].who, "a");
  EXPECT_FLOAT_EQ(calls[0].linear, 1.0f);
  EXPECT_FLOAT_EQ(calls[0].time, 1.0f);
  EXPECT_EQ(calls[1].who, "b");
  EXPECT_FLOAT_EQ(calls[1].linear, 1.0f);
  EXPECT_FLOAT_EQ(calls[1].time, 2.0f);
  EXPECT_EQ(queue->StepCount(), 0u);
  EXPECT_FALSE(queue->IsRunning());
  Run(3.0f, 0.5f);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(EZQueueTest, ClearDropsEverythingSilentlyAndANewTweenStartsFromNow) {
  EZQueuePtr queue = EZ::Spawn();
  queue->Loop().Tween(1.0f, Record("a")).Call(Record("never"));
  world.Frame(0.5f);
  queue->Clear();
  EXPECT_FALSE(queue->IsRunning());
  EXPECT_FALSE(queue->IsLooped());
  EXPECT_EQ(queue->StepCount(), 0u);

  // The queue was spawned half a second ago, but b counts from the moment it is added; otherwise
  // the next frame would already complete it.
  queue->Tween(1.0f, Record("b"));
  world.Frame(0.5f);
  EXPECT_EQ(Of("a").size(), 1u);
  EXPECT_TRUE(Of("never").empty());
  const std::vector<Call> b = Of("b");
  ASSERT_EQ(b.size(), 1u);
  EXPECT_FLOAT_EQ(b[0].linear, 0.5f);
}

TEST_F(EZQueueTest, ACallOnAFreshQueueWaitsForTheEndOfTheFrame) {
  EZQueuePtr queue = EZ::Spawn();
  queue->Call(Record("a"));
  EXPECT_TRUE(calls.empty());
  // The queue counts as running as soon as it holds a step, before its first tick.
  EXPECT_TRUE(queue->IsRunning());
  world.Frame(0.1f);
  EXPECT_EQ(Of("a").size(), 1u);
}

// Starts tweens from its update, as game code does.
class Starter : public engine::Component {
 public:
  std::function<void()> onFirstUpdate;

 protected:
  void OnUpdate() override {
    // The member is emptied before the callable runs, so later updates find nothing, and a
    // callable that sets it again is not overwritten.
    if (onFirstUpdate) std::exchange(onFirstUpdate, nullptr)();
  }
};

TEST_F(EZQueueTest, AQueueStartedInAnUpdateTicksAtTheEndOfThatFrameAndYieldDefers) {
  auto& starter = world.CreateObject("starter").AddComponent<Starter>();
  starter.onFirstUpdate = [this] { EZ::Spawn()->Call(Record("a")).Yield().Call(Record("b")); };
  // The loop stops at the frame in which a ran, so frameCount below still belongs to that frame.
  for (int i = 0; i < 3 && Of("a").empty(); ++i) world.Frame(0.1f);
  ASSERT_EQ(Of("a").size(), 1u);
  EXPECT_EQ(Of("a")[0].frame, world.Time().frameCount);  // the frame that started it
  EXPECT_TRUE(Of("b").empty());
  world.Frame(0.1f);
  ASSERT_EQ(Of("b").size(), 1u);
  EXPECT_EQ(Of("b")[0].frame, Of("a")[0].frame + 1);
}

TEST_F(EZQueueTest, AQueueStartedDuringTheTicksIsFirstTickedNextFrame) {
  EZ::Spawn()->Call([this](const EZData&) { EZ::Spawn()->Call(Record("inner")); });
  world.Frame(0.1f);
  EXPECT_TRUE(Of("inner").empty());
  world.Frame(0.1f);
  ASSERT_EQ(Of("inner").size(), 1u);
  // The outer call ran in frame 1. Ticking inner in that same pass would let a queue that keeps
  // spawning others prolong the frame.
  EXPECT_EQ(Of("inner")[0].frame, 2);
}

TEST_F(EZQueueTest, WaitEndsWhenItsConditionHoldsAndTheNextStepCountsFromThen) {
  bool open = false;
  int asked = 0;
  // The conditions capture locals by reference, so the frames that ask them have to run while this
  // test body is active.
  EZ::Spawn()->Wait([&] {
    ++asked;
    return open;
  });
  EZ::Spawn();  // an idle queue costs nothing and does not disturb the others
  EZQueuePtr queue = EZ::Spawn();
  queue->Wait([&] { return open; }).Tween(1.0f, Record("after"));
  Run(1.0f, 0.25f);
  // Four frames, one question per frame.
  EXPECT_EQ(asked, 4);
  EXPECT_TRUE(Of("after").empty());

  open = true;
  world.Frame(0.25f);  // the condition holds here, at 1.25
  // The tween starts at the moment the wait ends, so it has no elapsed time in this frame and its
  // action is not called yet.
  EXPECT_TRUE(Of("after").empty());
  world.Frame(0.25f);
  const std::vector<Call> after = Of("after");
  ASSERT_EQ(after.size(), 1u);
  EXPECT_FLOAT_EQ(after[0].time, 0.25f);
  Run(1.0f, 0.25f);
  EXPECT_FALSE(queue->IsRunning());
  EXPECT_EQ(Of("after").back().linear, 1.0f);
}

TEST_F(EZQueueTest, ALoopRepeatsOncePerSecondUntilUnloopedThenEndsAfterThePass) {
  EZQueuePtr queue = EZ::Spawn();
  queue->Loop().Tween(1.0f, Record("a"));
  Run(10.0f, 0.25f);
  int ends = 0;
  // A pass reports exactly 1 only at its end, so counting exact ones counts completed passes.
  for (const Call& c : Of("a")) ends += c.linear == 1.0f ? 1 : 0;
  EXPECT_EQ(ends, 10);
  EXPECT_TRUE(queue->IsLooped());

  // Half a second into the eleventh pass. Unloop lets that pass finish, which makes 11 ends and no
  // twelfth.
  world.Frame(0.5f);
  queue->Unloop();
  Run(2.0f, 0.25f);
  ends = 0;
  for (const Call& c : Of("a")) ends += c.linear == 1.0f ? 1 : 0;
  EXPECT_EQ(ends, 11);
  EXPECT_FALSE(queue->IsRunning());
  EXPECT_EQ(queue->StepCount(), 0u);
  EXPECT_EQ(runner->ScheduledCount(), 0u);
}

TEST_F(EZQueueTest, ALoopOfZeroSecondStepsRunsOnePassPerFrameInsteadOfHanging) {
  int calls0 = 0;
  EZQueuePtr queue = EZ::Spawn();
  // A pass of zero seconds uses up no time, so without a limit of one pass per tick the loop would
  // never leave the frame.
  queue->Loop().Call([&] { ++calls0; });
  for (int i = 1; i <= 5; ++i) {
    world.Frame(0.1f);
    EXPECT_EQ(calls0, i);
  }
  queue->Unloop();
  world.Frame(0.1f);
  // The pass already pending when Unloop was called still runs, hence the sixth call.
  EXPECT_EQ(calls0, 6);
  EXPECT_FALSE(queue->IsRunning());
}

TEST_F(EZQueueTest, ALoopBehindByALongPauseRunsOnePassAndStartsOverFromNow) {
  EZQueuePtr queue = EZ::Spawn();
  queue->Loop().Tween(1.0f, Record("a"));
  // A hundred passes would fit in here, but only one is run. The next starts at 100 s with no
  // backlog, so 0.25 s later its progress is 0.25.
  world.Frame(100.0f);
  EXPECT_EQ(Of("a").size(), 1u);
  world.Frame(0.25f);
  ASSERT_EQ(Of("a").size(), 2u);
  EXPECT_FLOAT_EQ(Of("a")[1].linear, 0.25f);
}

TEST_F(EZQueueTest, AFailingStepStopsItsQueueWithOneWarningAndSparesTheOthers) {
  EZQueuePtr failing = EZ::Spawn();
  failing->Call([](const EZData&) { throw std::runtime_error("boom"); }).Call(Record("next"));
  EZ::Spawn()->Tween(0.5f, Record("other"));
  Run(1.0f, 0.25f);

  EXPECT_EQ(log.Count(engine::LogLevel::kWarning, "EZ interrupted. boom"), 1);
  // The exact message appears once and so does its prefix, which rules out a second, differently
  // worded warning.
  EXPECT_EQ(Warnings("EZ interrupted."), 1);
  EXPECT_TRUE(Of("next").empty());
  EXPECT_FALSE(failing->IsRunning());
  EXPECT_EQ(failing->StepCount(), 0u);
  EXPECT_EQ(Of("other").back().linear, 1.0f);
}

TEST_F(EZQueueTest, ATargetThatDiedEndsItsQueueSafely) {
  engine::GameObject& object = world.CreateObject("coin");
  // The action holds a handle and not a reference, so using the object after its destruction
  // raises an error that the queue can turn into a warning.
  const engine::Handle<engine::GameObject> target(&object);
  EZQueuePtr queue = EZ::Spawn();
  queue->Tween(1.0f,
               [target](const EZData& d) { target->Tf().SetLocalScale(engine::Vec3(d.Linear)); });
  queue->Call(Record("after"));
  world.Frame(0.25f);
  world.DestroyImmediate(object);
  world.Frame(0.25f);

  EXPECT_EQ(Warnings("EZ interrupted. "), 1);
  EXPECT_FALSE(queue->IsRunning());
  EXPECT_TRUE(Of("after").empty());
}

class EZTimeScaleTest : public EZQueueTest, public ::testing::WithParamInterface<float> {};

TEST_P(EZTimeScaleTest, TweensRunOnRealTime) {
  // At scale 0 game time stands still and at 15 it races; the tween must take four frames of 0.25
  // real seconds in both cases.
  world.SetTimeScale(GetParam());
  EZ::Spawn()->Tween(1.0f, Record("a"));
  Run(0.75f, 0.25f);
  EXPECT_LT(Of("a").back().linear, 1.0f);
  world.Frame(0.25f);
  EXPECT_FLOAT_EQ(Of("a").back().linear, 1.0f);
  EXPECT_EQ(Of("a").size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Scales, EZTimeScaleTest, ::testing::Values(0.0f, 1.0f, 15.0f));

TEST_F(EZQueueTest, ABadDurationCountsAsZeroAndLeavesLaterStepsOnTime) {
  // Taken literally, the negative duration would move b's start back by three seconds and NaN
  // would spoil the sum. As zeros, both steps run once in the first tick and b starts at 0.
  EZ::Spawn()
      ->Tween(std::numeric_limits<float>::quiet_NaN(), Record("nan"))
      .Tween(-3.0f, Record("negative"))
      .Tween(1.0f, Record("b"));
  world.Frame(0.25f);
  ASSERT_EQ(Of("nan").size(), 1u);
  EXPECT_EQ(Of("negative").size(), 1u);
  ASSERT_EQ(Of("b").size(), 1u);
  EXPECT_FLOAT_EQ(Of("b")[0].linear, 0.25f);
}

TEST_F(EZQueueTest, ARunningQueueLivesOnAfterItsCreatorLetsGo) {
  // A weak pointer watches the queue without keeping it alive, so expiry shows when the last owner
  // let go.
  std::weak_ptr<EZQueue> weak;
  {
    EZQueuePtr queue = EZ::Spawn();
    queue->Tween(0.5f, Record("a"));
    weak = queue;
  }
  world.Frame(0.25f);
  // The runner owns the queue while it has steps left; it releases it in the frame that finishes
  // the tween.
  EXPECT_FALSE(weak.expired());
  world.Frame(0.25f);
  EXPECT_FLOAT_EQ(Of("a").back().linear, 1.0f);
  EXPECT_TRUE(weak.expired());
}

TEST_F(EZQueueTest, AnActionMayClearAndRefillItsOwnQueue) {
  EZQueuePtr queue = EZ::Spawn();
  queue->Tween(1.0f, [this](const EZData& d) {
    if (d.Linear < 0.5f) return;
    // This removes the very step whose action is running, along with the pending call. The refill
    // starts at 0.5 s, so it is first reported a frame later.
    d.Queue.Clear().Tween(1.0f, Record("refill"));
  });
  queue->Call(Record("dropped"));
  Run(0.5f, 0.25f);  // the clear happens at 0.5
  EXPECT_TRUE(Of("refill").empty());
  world.Frame(0.25f);
  ASSERT_EQ(Of("refill").size(), 1u);
  EXPECT_FLOAT_EQ(Of("refill")[0].time, 0.25f);
  Run(1.0f, 0.25f);
  EXPECT_TRUE(Of("dropped").empty());
  EXPECT_FLOAT_EQ(Of("refill").back().linear, 1.0f);
}

TEST_F(EZQueueTest, AnActionMayForwardItsOwnQueue) {
  EZQueuePtr queue = EZ::Spawn();
  queue->Tween(1.0f, [](const EZData& d) {
    // The condition keeps a call with final progress from forwarding the queue again.
    if (d.Linear < 1.0f) d.Queue.Forward();
  });
  queue->Tween(1.0f, Record("b"));
  world.Frame(0.25f);
  ASSERT_EQ(Of("b").size(), 1u);
  EXPECT_FLOAT_EQ(Of("b")[0].linear, 1.0f);
  EXPECT_FALSE(queue->IsRunning());
}

TEST_F(EZQueueTest, CompletedStepsAreReusedSoSteadyAnimationMakesNoNewSteps) {
  const EZStepPool& pool = runner->StepPool();
  EZ::Spawn()->Tween(0.5f, nullptr).Call(nullptr);
  Run(1.0f, 0.25f);
  // Both finished steps went back to the pool, ready for the next queue.
  EXPECT_EQ(pool.SpareCount(), 2u);
  const std::size_t made = pool.CreatedCount();

  // An endless loop, and one short animation every half second beside it.
  EZQueuePtr loop = EZ::Spawn();
  loop->Loop().Tween(0.3f, nullptr).Delay(0.2f);
  EXPECT_EQ(pool.CreatedCount(), made + 1);  // two spares were there, three steps asked
  const auto shortOne = [this] {
    EZ::Spawn()->Tween(0.25f, nullptr).Call(nullptr);
    Run(0.5f, 0.125f);
  };
  // A warm-up round: it lets the pool grow to what the loop and one short animation need together,
  // so the forty rounds after the count must create nothing.
  shortOne();
  const std::size_t withLoop = pool.CreatedCount();
  for (int i = 0; i < 40; ++i) shortOne();
  EXPECT_EQ(pool.CreatedCount(), withLoop);
  EXPECT_TRUE(loop->IsRunning());
}

TEST_F(EZQueueTest, WhenTheRunnerGoesItsQueuesStopAndSpawningNeedsANewOne) {
  EZQueuePtr queue = EZ::Spawn();
  queue->Tween(1.0f, Record("a"));
  // The test still holds the queue, so the object survives its runner, but it stops running.
  runner.reset();
  EXPECT_FALSE(queue->IsRunning());
  queue->Tween(1.0f, Record("b"));  // harmless: nothing ticks it any more
  world.Frame(0.5f);
  EXPECT_TRUE(calls.empty());
  try {
    EZ::Spawn();
    FAIL() << "no runner, no queue";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Service EZRunner not registered");
  }
}

}  // namespace
}  // namespace core::ez_tween
