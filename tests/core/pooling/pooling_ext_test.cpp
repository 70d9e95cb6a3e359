/*
 * Plays one-shot particle effects through a per-template pool in a stepped world and checks when
 * each effect leaves the pool and when it is ready again. The fixture's template builds a root
 * with a 1 s particle system, and time passes only when a test calls Frames. One form of
 * PlayOneShot is simply called; the other is awaited inside a task running on a Host component, so
 * its completion can be observed through a flag.
 */
#include "core/pooling/pooling_ext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/objects/game_object.h"
#include "engine/objects/template.h"
#include "engine/presentation/particle_system.h"
#include "engine/world/world.h"

namespace {

using core::pooling::PoolingExt;
using core::pooling::PrefabPool;
using engine::ParticleSystem;

constexpr float kFrame = 1.0f / 60.0f;

// Starts tasks the way game components do.
class Host final : public engine::Component {};

class PoolingExtTest : public ::testing::Test {
 protected:
  PoolingExtTest()
      : puff("Puff", [](engine::World& w) {
          auto root = std::make_unique<engine::GameObject>(w, "Puff");
          // The frame counts in the tests rest on this value: 1 s is 60 frames at time scale 1.
          root->AddComponent<ParticleSystem>().Main().duration = 1.0f;
          return root;
        }) {}

  PrefabPool<ParticleSystem>& Pool() { return PrefabPool<ParticleSystem>::Instance(puff); }
  // Gives null unless the holder has exactly one child, so building a second instance where reuse
  // is expected fails the test.
  ParticleSystem* OnlyEffect() {
    engine::GameObject* holder = Pool().Holder();
    if (holder == nullptr || holder->ChildCount() != 1) return nullptr;
    return holder->Child(0).GetComponent<ParticleSystem>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }

  engine::World world;
  engine::FunctionTemplate puff;
};

TEST_F(PoolingExtTest, OneShotPlaysAtThePointAndReturnsAfterItsDuration) {
  PoolingExt::PlayOneShot(world, puff, {4, 0, 2});
  ParticleSystem* fx = OnlyEffect();
  ASSERT_NE(fx, nullptr);
  EXPECT_TRUE(fx->IsPlaying());
  EXPECT_EQ(fx->OwnerTf().Position(), engine::Vec3(4, 0, 2));
  // 58 frames are about 0.97 s, just short of the duration; the three after them make about 1.02
  // s, which leaves room for rounding around frame 60.
  Frames(58);
  EXPECT_TRUE(fx->Owner().ActiveSelf());
  EXPECT_EQ(Pool().ReadyCount(), 0u);
  Frames(3);
  EXPECT_FALSE(fx->Owner().ActiveSelf()) << "back in the pool after 1 s";
  EXPECT_EQ(Pool().ReadyCount(), 1u);

  PoolingExt::PlayOneShot(world, puff, {0, 0, 0});
  EXPECT_EQ(OnlyEffect(), fx) << "the next one-shot reuses it";
  EXPECT_TRUE(fx->IsPlaying());
}

TEST_F(PoolingExtTest, OneShotEndsSoonerAtAHigherTimeScale) {
  // At scale 15 a frame of 1/60 s counts as 0.25 s, so the effect needs about four frames instead
  // of 60.
  world.SetTimeScale(15.0f);
  PoolingExt::PlayOneShot(world, puff, {0, 0, 0});
  Frames(5);  // 1.25 s of game time
  EXPECT_EQ(Pool().ReadyCount(), 1u);
}

TEST_F(PoolingExtTest, LongFormPlacesTheEffectAndCompletesOnceItIsBack) {
  auto& host = world.CreateObject("Host").AddComponent<Host>();
  bool done = false;
  const engine::Quat turn = engine::QuatFromEuler({0, 90, 0});
  // The lambda captures nothing because a coroutine copies its parameters into its own frame,
  // while captures would die with the lambda object at the end of this statement. The world and
  // the flag are passed by reference and must outlive the task.
  host.StartTask([](engine::World& w, engine::Handle<engine::Template> fx, engine::Quat rotation,
                    bool& flag) -> engine::Task<> {
    co_await PoolingExt::PlayOneShot(w, fx, {1, 2, 3}, rotation, {2, 2, 2});
    flag = true;
  }(world, puff, turn, done));
  ParticleSystem* fx = OnlyEffect();
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->OwnerTf().LocalScale(), engine::Vec3(2, 2, 2));
  // A quaternion and its negative describe the same rotation, hence the absolute value of the dot
  // product.
  EXPECT_NEAR(std::abs(glm::dot(fx->OwnerTf().Rotation(), turn)), 1.0f, 1e-5f);
  Frames(59);
  EXPECT_FALSE(done);
  Frames(4);
  EXPECT_TRUE(done);
  EXPECT_FALSE(fx->Owner().ActiveSelf());
}

TEST_F(PoolingExtTest, EffectDestroyedWhileOutIsNotReturned) {
  auto& host = world.CreateObject("Host").AddComponent<Host>();
  bool done = false;
  host.StartTask(
      [](engine::World& w, engine::Handle<engine::Template> fx, bool& flag) -> engine::Task<> {
        co_await PoolingExt::PlayOneShot(w, fx, {0, 0, 0}, engine::QuatIdentity(), {1, 1, 1});
        flag = true;
      }(world, puff, done));
  ParticleSystem* fx = OnlyEffect();
  ASSERT_NE(fx, nullptr);
  world.Destroy(fx->Owner());
  // 1.5 s is well past the duration, so a return triggered by elapsed time would show up in
  // ReadyCount.
  Frames(90);
  EXPECT_TRUE(done) << "the wait ends with the effect";
  EXPECT_EQ(Pool().ReadyCount(), 0u);
  EXPECT_NE(PoolingExt::SpawnPoolable<ParticleSystem>(world, puff), nullptr);
}

}  // namespace
