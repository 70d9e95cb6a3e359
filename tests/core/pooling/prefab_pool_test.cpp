/*
 * Checks how a pool found through its template hands out, takes back and forgets Coin instances.
 * Each test spawns from the pool, returns or destroys what it got, and looks at what the next
 * Spawn gives. Destruction is deferred to the end of a frame, so tests that need an object really
 * dead call Frame before going on. The build counter in the fixture tells reuse from new
 * construction.
 */
#include "core/pooling/prefab_pool.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/log/log.h"
#include "engine/objects/component.h"
#include "engine/objects/game_object.h"
#include "engine/objects/template.h"
#include "engine/world/world.h"

namespace {

using core::pooling::PrefabPool;

class Coin final : public engine::Component {};

class PrefabPoolTest : public ::testing::Test {
 protected:
  PrefabPoolTest()
      : coin("Coin", [this](engine::World& w) {
          ++built;
          auto root = std::make_unique<engine::GameObject>(w, "Coin");
          root->AddComponent<Coin>();
          return root;
        }) {}

  PrefabPool<Coin>& Pool() { return PrefabPool<Coin>::Instance(coin); }
  void Frame() { world.Frame(1.0f / 60.0f); }

  // Raised by the template on each build. It proves that a new instance was made even where
  // comparing addresses could not, since freed memory may be handed out again.
  int built = 0;
  engine::World world;
  engine::FunctionTemplate coin;
};

TEST_F(PrefabPoolTest, ReusesReturnedInstancesLastReturnedFirst) {
  Coin* a = Pool().Spawn(world);
  Coin* b = Pool().Spawn(world);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(&PrefabPool<Coin>::Instance(coin), &Pool()) << "one pool per template";
  ASSERT_NE(Pool().Holder(), nullptr);
  EXPECT_EQ(Pool().Holder()->Name(), "PrefabPool<Coin>");
  EXPECT_EQ(a->Owner().Parent(), Pool().Holder());

  Pool().Remove(*a);
  Pool().Remove(*b);
  EXPECT_FALSE(a->Owner().ActiveSelf());
  EXPECT_EQ(Pool().Spawn(world), b);
  EXPECT_EQ(Pool().Spawn(world), a);
  EXPECT_TRUE(a->Owner().ActiveSelf());
  EXPECT_EQ(built, 2);
}

TEST_F(PrefabPoolTest, ReturnedInstanceStaysWhereItWasPut) {
  Coin* a = Pool().Spawn(world);
  engine::GameObject& tray = world.CreateObject("Tray");
  // Neither Remove nor Spawn puts the parent or the local position back, so a caller that needs a
  // particular placement has to set it after spawning.
  a->Owner().SetParent(&tray);
  a->OwnerTf().SetLocalPosition({1, 2, 3});
  Pool().Remove(*a);
  Coin* again = Pool().Spawn(world);
  EXPECT_EQ(again, a);
  EXPECT_EQ(again->Owner().Parent(), &tray);
  EXPECT_EQ(again->OwnerTf().LocalPosition(), engine::Vec3(1, 2, 3));
}

TEST_F(PrefabPoolTest, NeverHandsOutAnInstanceDestroyedInThePool) {
  Coin* a = Pool().Spawn(world);
  // After the frame below, the raw pointer dangles; the handle can still be asked whether its
  // object lives.
  const engine::Handle<Coin> first(a);
  Pool().Remove(*a);
  world.Destroy(a->Owner());
  Frame();
  ASSERT_FALSE(first.Alive());
  Coin* fresh = Pool().Spawn(world);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->Owner().ActiveInHierarchy());
  EXPECT_EQ(built, 2);
}

TEST_F(PrefabPoolTest, DropsAnInstanceDestroyedWhileOut) {
  Coin* a = Pool().Spawn(world);
  const engine::Handle<Coin> handle(a);
  world.Destroy(a->Owner());
  Frame();
  // Returning through a handle allows for an object that has died in the meantime: nothing is
  // added to the pool, and the next Spawn has to build.
  Pool().Remove(handle);
  EXPECT_EQ(Pool().ReadyCount(), 0u);
  EXPECT_NE(Pool().Spawn(world), nullptr);
  EXPECT_EQ(built, 2);
}

TEST_F(PrefabPoolTest, StartsAfreshWhenTheHolderIsGone) {
  Coin* a = Pool().Spawn(world);
  const engine::Handle<Coin> old(a);
  Pool().Remove(*a);
  // The returned coin is a child of the holder and dies with it, so the pool loses both its
  // entries and its parent object. The next Spawn has to make a new holder as well as a new coin.
  world.Destroy(*Pool().Holder());  // what a scene change does
  Frame();
  EXPECT_FALSE(old.Alive());
  Coin* fresh = Pool().Spawn(world);
  ASSERT_NE(fresh, nullptr);
  ASSERT_NE(Pool().Holder(), nullptr);
  EXPECT_EQ(fresh->Owner().Parent(), Pool().Holder());
  EXPECT_EQ(built, 2);
}

TEST_F(PrefabPoolTest, ReturningTwiceKeepsOneEntry) {
  Coin* a = Pool().Spawn(world);
  engine::LogCapture capture;
  Pool().Remove(*a);
  // The second return must leave the list alone apart from a warning. With two entries for one
  // object, two later Spawn calls would give the same coin to two owners.
  Pool().Remove(*a);
  EXPECT_EQ(Pool().ReadyCount(), 1u);
  EXPECT_EQ(capture.CountStartingWith(engine::LogLevel::kWarning, "PrefabPool<Coin>:"), 1);
  EXPECT_EQ(Pool().Spawn(world), a);
  EXPECT_NE(Pool().Spawn(world), a) << "the same instance is never out twice";
}

TEST_F(PrefabPoolTest, BadTemplatesGiveNothingAndSayWhy) {
  engine::FunctionTemplate plain(
      "Plain", [](engine::World& w) { return std::make_unique<engine::GameObject>(w, "Plain"); });
  engine::LogCapture capture;
  EXPECT_EQ(PrefabPool<Coin>::Instance(plain).Spawn(world), nullptr);
  // The brackets hold the template's name, not the component type: Plain, although this is a pool
  // of Coin.
  EXPECT_EQ(capture.Count(engine::LogLevel::kError,
                          "PrefabPool<Plain>: template 'Plain' has no Coin on its root"),
            1);

  engine::Handle<engine::Template> gone;
  {
    engine::FunctionTemplate temporary(
        "Temp", [](engine::World& w) { return std::make_unique<engine::GameObject>(w, "Temp"); });
    // The pool is first asked for while the template lives. The handle outlives the scope, and the
    // later error still names Temp although the template itself is gone.
    gone = engine::Handle<engine::Template>(&temporary);
    (void)PrefabPool<Coin>::Instance(gone);
  }
  EXPECT_EQ(PrefabPool<Coin>::Instance(gone).Spawn(world), nullptr);
  EXPECT_EQ(
      capture.Count(engine::LogLevel::kError, "PrefabPool<Temp>: its template has been destroyed"),
      1);
}

}  // namespace

namespace {

// No frame runs between Destroy and Spawn, so the old coin still exists in memory and is only
// marked to die. A pool that checked merely for dead objects would hand it out and its user would
// lose it at the end of the frame.
TEST_F(PrefabPoolTest, InstanceDestroyedEarlierInTheSameFrameIsNotHandedOut) {
  Coin* a = Pool().Spawn(world);
  Pool().Remove(*a);
  world.Destroy(a->Owner());  // deferred: it dies at the end of this frame
  Coin* next = Pool().Spawn(world);
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, a);
  Frame();
  EXPECT_TRUE(next->Owner().ActiveSelf());
}

}  // namespace
