/*
 * Awaits animation helpers on a real animator and counts the frames until they complete. The
 * fixture puts an Animator with the states Idle and Unlock on one object, together with a
 * component that can run tasks. Run wraps a helper's task so that its end sets a flag, and
 * FramesUntilDone steps the world until that flag is seen.
 */
#include "core/utils/animator_utils.h"

#include <gtest/gtest.h>

#include "engine/objects/game_object.h"
#include "engine/presentation/animator.h"
#include "engine/world/world.h"

namespace {

using core::utils::AnimatorUtils;
using engine::Animator;

class AnimatorHost final : public engine::Component {};

class AnimatorUtilsTest : public ::testing::Test {
 protected:
  AnimatorUtilsTest() {
    engine::GameObject& object = world.CreateObject("Map");
    animator = &object.AddComponent<Animator>();
    host = &object.AddComponent<AnimatorHost>();
    engine::AnimatorController c;
    engine::AnimatorLayerConfig layer;
    layer.states = {{"Idle", 1.0f, 1.0f, true, {}}, {"Unlock", 1.0f, 1.0f, false, {}}};
    c.layers = {layer};
    animator->SetController(c);
  }
  // Runs `task` on the host and counts the frames until it completes.
  void Run(engine::Task<> task) {
    // The task is moved into the wrapper's own frame, which keeps it alive after Run returns.
    host->StartTask([](engine::Task<> inner, bool& flag) -> engine::Task<> {
      co_await std::move(inner);
      flag = true;
    }(std::move(task), done));
  }
  int FramesUntilDone(int limit) {
    for (int i = 1; i <= limit; ++i) {
      world.Frame(1.0f / 60.0f);
      if (done) return i;
    }
    // Tells a wait that never ended from a frame count, which starts at 1.
    return -1;
  }

  engine::World world;
  Animator* animator = nullptr;
  AnimatorHost* host = nullptr;
  bool done = false;
  int calls = 0;
  const int unlock = Animator::StringToHash("Unlock");
};

TEST_F(AnimatorUtilsTest, PlayCallsBackAtOnceAndCompletesNearTheEnd) {
  Run(AnimatorUtils::PlayAnimationAsync(*animator, unlock, 0, [this] { ++calls; }));
  // No frame has run yet, so the callback fires while the task is being started.
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(done);
  // 0.99 of a 1 s state is reached in frame 60 and seen by the wait the frame after.
  const int frames = FramesUntilDone(120);
  EXPECT_GE(frames, 59);
  EXPECT_LE(frames, 61);
  EXPECT_EQ(calls, 1);
}

TEST_F(AnimatorUtilsTest, CrossFadeCallsBackWhenTheStateBecomesCurrent) {
  animator->Update(0.5f);
  Run(AnimatorUtils::PlayAnimationCrossFadeAsync(*animator, unlock, 0, 0.5f, [this] { ++calls; }));
  EXPECT_EQ(calls, 0) << "still blending out of Idle";
  // 32 frames are about 0.53 s, just past the 0.5 s fade but well before Unlock ends.
  for (int i = 0; i < 32; ++i) world.Frame(1.0f / 60.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(done);
  EXPECT_GT(FramesUntilDone(120), 0);
}

TEST_F(AnimatorUtilsTest, CompletesWhenTheStateIsLeft) {
  Run(AnimatorUtils::PlayAnimationAsync(*animator, unlock, 0));
  world.Frame(1.0f / 60.0f);
  animator->Play("Idle");
  // Leaving Unlock ends the wait on the next frame instead of after the rest of its second.
  EXPECT_EQ(FramesUntilDone(2), 1);
}

TEST_F(AnimatorUtilsTest, MissingStateOrAnimatorDoesNotWaitForever) {
  Run(AnimatorUtils::PlayAnimationBaseAsync(*animator, Animator::StringToHash("Nowhere"), 0,
                                            [this] { ++calls; }));
  EXPECT_TRUE(done);
  EXPECT_EQ(calls, 0);

  // Shared by both runs; left true, it would make the second one look finished after one frame.
  done = false;
  engine::GameObject& other = world.CreateObject("Other");
  auto& doomed = other.AddComponent<Animator>();
  doomed.SetController(animator->Controller());
  doomed.Play("Idle");
  Run(AnimatorUtils::PlayAnimationBaseAsync(doomed, unlock, 0));
  world.Destroy(other);
  // The animator dies at the end of the first frame, so the wait notices it in the second.
  EXPECT_EQ(FramesUntilDone(3), 2);
}

}  // namespace
