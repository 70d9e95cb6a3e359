/*
 * Brings props carrying a Knockable into contact with other boxes and reads the Rigidbody they end
 * up with. Time advances one frame at a time, and the Knockable vanishing from the prop is the
 * sign that it has reacted. Each test builds its boxes, steps the world until that sign, then
 * checks velocity, body count or destruction.
 */
#include "core/utils/knockable.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/physics/physics_test_scene.h"

namespace core::utils {
namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vec3;

class KnockableTest : public ::testing::Test, public engine::physics_testing::PhysicsScene {
 protected:
  // Character-like kinematic boxes walk at `speeds` (units per second along x) until the
  // prop has reacted (its Knockable is gone) or two seconds have passed.
  void WalkUntilKnocked(GameObject& prop, const std::vector<GameObject*>& movers,
                        const std::vector<float>& speeds) {
    for (int i = 0; i < 120 && prop.GetComponent<Knockable>() != nullptr; ++i) {
      for (std::size_t m = 0; m < movers.size(); ++m) {
        // Walkers are placed by hand each frame, so speed shows only as distance per step: with
        // 120 steps in two seconds, 3 units per second is 0.05 a frame. Needs one speed for each
        // mover.
        movers[m]->Tf().SetPosition(movers[m]->Tf().Position() + Vec3(speeds[m] * kDt, 0, 0));
      }
      world.Frame(kDt);
    }
  }

  GameObject& Prop(float destroyDelay) {
    GameObject& prop = Box("prop", Vec3(0, 0.5f, 0));
    prop.AddComponent<Knockable>().destroyDelay = destroyDelay;
    return prop;
  }

  GameObject& Mover(float x) {
    GameObject& mover = Box("mover", Vec3(x, 0.5f, 0));
    Body(mover, true);
    return mover;
  }
};

TEST_F(KnockableTest, FirstBumpPushesThePropWithTheBumpersVelocityPlusUp) {
  GameObject& prop = Prop(5.0f);
  GameObject& mover = Mover(-3.0f);
  WalkUntilKnocked(prop, {&mover}, {3.0f});

  ASSERT_EQ(prop.GetComponent<Knockable>(), nullptr);
  // Prop() adds no body itself, so the single one found here is due to the Knockable; collecting
  // them all would expose a duplicate.
  std::vector<Rigidbody*> bodies;
  prop.GetComponents(bodies);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_FALSE(bodies[0]->isKinematic);
  EXPECT_NEAR(bodies[0]->Velocity().x, 3.0f, 0.02f);
  EXPECT_NEAR(bodies[0]->Velocity().y, 1.0f, 0.02f);
  EXPECT_NEAR(bodies[0]->Velocity().z, 0.0f, 1e-5f);
}

TEST_F(KnockableTest, ReactsToOneBumpEvenWhenTwoArriveTogether) {
  GameObject& prop = Prop(5.0f);
  GameObject& left = Mover(-3.0f);
  GameObject& right = Mover(3.0f);
  WalkUntilKnocked(prop, {&left, &right}, {3.0f, -3.0f});

  const Rigidbody* body = prop.GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  // Either side may win, hence the absolute value. Were both bumps counted, x would cancel to 3 -
  // 3 = 0 and y would rise to 2.
  EXPECT_NEAR(std::abs(body->Velocity().x), 3.0f, 0.02f);
  EXPECT_NEAR(body->Velocity().y, 1.0f, 0.02f);
}

TEST_F(KnockableTest, ObjectIsDestroyedAfterTheDelayInGameTime) {
  GameObject& prop = Prop(2.0f);
  GameObject& mover = Mover(-3.0f);
  // A handle can still be asked after the object is gone, when the `prop` reference may no longer
  // be used.
  const engine::Handle<GameObject> alive(prop);
  WalkUntilKnocked(prop, {&mover}, {3.0f});
  ASSERT_EQ(prop.GetComponent<Knockable>(), nullptr);

  world.SetTimeScale(2.0f);  // game time runs twice as fast: one real second is enough
  // 0.9 s at double speed is 1.8 s of game time, short of the 2 s delay; the next 0.2 s bring it
  // to 2.2 s.
  RunFor(0.9f);
  EXPECT_TRUE(alive.Alive());
  RunFor(0.2f);
  EXPECT_FALSE(alive.Alive());
}

TEST_F(KnockableTest, UsesItsOwnBodyAndHopsWhenTheOtherSideHasNone) {
  Box("floor", Vec3(0, 0.5f, 0), Vec3(10, 1, 10));
  GameObject& prop = Box("prop", Vec3(0, 3, 0));
  Rigidbody& own = Body(prop);
  // With mass 2 the unit push upwards gives 1 / 2 = 0.5 units per second, the value expected
  // below.
  own.mass = 2.0f;
  prop.AddComponent<Knockable>();
  for (int i = 0; i < 120 && prop.GetComponent<Knockable>() != nullptr; ++i) world.Frame(kDt);

  ASSERT_EQ(prop.GetComponent<Knockable>(), nullptr);
  std::vector<Rigidbody*> bodies;
  prop.GetComponents(bodies);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0], &own);
  // The landing stopped the fall; the floor has no velocity, so only the unit up counts.
  EXPECT_NEAR(own.Velocity().y, 0.5f, 1e-4f);
  EXPECT_NEAR(own.Velocity().x, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace core::utils
