/*
 * Checks ray and box queries, world bounds, rigidbody motion and collision reports against a real
 * world, with expected values worked out from box positions and sizes. Query tests ask the physics
 * world directly, without running a frame. Motion and contact tests place boxes, add bodies and
 * recorders, then step frames and look at where things ended up and what was recorded. Each test
 * gets a fixture with a world of its own, so nothing carries over.
 */
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/log/log.h"
#include "tests/engine/physics/physics_test_scene.h"

namespace engine {
namespace {

using physics_testing::CollisionRecorder;
using physics_testing::PhysicsScene;

class PhysicsWorldTest : public ::testing::Test, public PhysicsScene {};

TEST_F(PhysicsWorldTest, RaycastReturnsTheNearestHitWithPointAndNormal) {
  GameObject& far = Box("far", Vec3(0, 0, 10));
  // Created after the farther box, so a query that returned colliders in creation order would
  // fail. Its front face is at 5 - 0.5 = 4.5, the distance expected below.
  GameObject& near = Box("near", Vec3(0, 0, 5));
  const auto hit = Physics().Raycast(Ray(Vec3(0, 0, 0), Vec3(0, 0, 1)));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(&hit->collider->Owner(), &near);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-5f);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-5f);
  EXPECT_EQ(hit->normal, Vec3(0, 0, -1));

  const auto all = Physics().RaycastAll(Ray(Vec3(0, 0, 0), Vec3(0, 0, 1)));
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(&all[0].collider->Owner(), &near);
  EXPECT_EQ(&all[1].collider->Owner(), &far);
  // The limit of 4.0 ends the ray before the face at 4.5, and the ray after it points away from
  // both boxes.
  EXPECT_FALSE(Physics().Raycast(Ray(Vec3(0, 0, 0), Vec3(0, 0, 1)), 4.0f).has_value());
  EXPECT_FALSE(Physics().Raycast(Ray(Vec3(0, 0, 0), Vec3(0, 0, -1))).has_value());
}

struct MaskCase {
  const char* name;
  int layer;
  LayerMask mask;
  bool trigger;
  QueryTriggers triggers;
  bool hit;
};

// Takes its parameter through TestWithParam, which already is a gtest Test, so it cannot simply
// extend PhysicsWorldTest and shares only the scene helpers.
class PhysicsRaycastMaskTest : public ::testing::TestWithParam<MaskCase>, public PhysicsScene {};

TEST_P(PhysicsRaycastMaskTest, LayersAndTriggersDecideWhatIsHit) {
  const MaskCase& c = GetParam();
  GameObject& box = Box("box", Vec3(3, 0, 0), Vec3(1), c.layer);
  box.GetComponent<BoxCollider>()->isTrigger = c.trigger;
  // The near face is at x = 2.5, well inside the limit of 100, so only the mask and the trigger
  // setting can turn a hit into a miss.
  const auto hit = Physics().Raycast(Ray(Vec3(0, 0, 0), Vec3(1, 0, 0)), 100.0f, c.mask, c.triggers);
  EXPECT_EQ(hit.has_value(), c.hit) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsRaycastMaskTest,
    ::testing::Values(
        MaskCase{"default layer, default set", 0, kDefaultRaycastLayers, false,
                 QueryTriggers::kCollide, true},
        MaskCase{"ignored layer, default set", kIgnoreRaycastLayer, kDefaultRaycastLayers, false,
                 QueryTriggers::kCollide, false},
        MaskCase{"ignored layer, all layers", kIgnoreRaycastLayer, kAllLayers, false,
                 QueryTriggers::kCollide, true},
        MaskCase{"layer 5 in its own mask", 5, LayerBit(5), false, QueryTriggers::kCollide, true},
        MaskCase{"layer 5 outside mask", 5, LayerBit(4) | LayerBit(6), false,
                 QueryTriggers::kCollide, false},
        MaskCase{"layer out of range", 40, kAllLayers, false, QueryTriggers::kCollide, false},
        MaskCase{"trigger seen", 0, kAllLayers, true, QueryTriggers::kCollide, true},
        MaskCase{"trigger ignored", 0, kAllLayers, true, QueryTriggers::kIgnore, false}));

TEST_F(PhysicsWorldTest, RaycastPassesOutOfTheColliderItStartsIn) {
  Box("own", Vec3(0, 0, 0), Vec3(2));
  GameObject& ahead = Box("ahead", Vec3(0, 0, 4));
  // The ray starts inside "own", which spans z from -1 to 1, and must not report it on the way
  // out. The next face is at 3.5, 3 units ahead and within the limit of 5.
  const auto hit = Physics().Raycast(Ray(Vec3(0, 0, 0.5f), Vec3(0, 0, 1)), 5.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(&hit->collider->Owner(), &ahead);
}

TEST_F(PhysicsWorldTest, DisabledInactiveAndDestroyedCollidersAreNotHit) {
  GameObject& a = Box("a", Vec3(0, 0, 2));
  GameObject& b = Box("b", Vec3(0, 0, 4));
  GameObject& c = Box("c", Vec3(0, 0, 6));
  const Ray ray(Vec3(0, 0, 0), Vec3(0, 0, 1));
  a.GetComponent<BoxCollider>()->SetEnabled(false);
  b.SetActive(false);
  world.DestroyImmediate(c);
  // Each box is out of play for a different reason, and no frame has run, so the queries must
  // notice all three changes at once.
  EXPECT_FALSE(Physics().Raycast(ray).has_value());
  EXPECT_EQ(Physics().ColliderCount(), 0u);
  // Reactivating the object has to register its collider again.
  b.SetActive(true);
  EXPECT_EQ(&Physics().Raycast(ray)->collider->Owner(), &b);
}

TEST_F(PhysicsWorldTest, OverlapBoxFindsTouchingCollidersOfTheMask) {
  GameObject& touching = Box("touching", Vec3(1, 0, 0));
  Box("apart", Vec3(5, 0, 0));
  Box("other layer", Vec3(0, 0, 0), Vec3(1), 3);
  // The query spans -0.5 to 0.5 and the box at x = 1 spans 0.5 to 1.5, so they share just the face
  // at x = 0.5. Bare contact counts as overlap.
  const Bounds query(Vec3(0, 0, 0), Vec3(1));
  const auto found = Physics().OverlapBox(query, ~LayerBit(3));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(&found[0]->Owner(), &touching);
  // With the default mask the box on layer 3 is found too, which proves that the mask alone kept
  // it out above.
  EXPECT_EQ(Physics().OverlapBox(query).size(), 2u);
}

TEST_F(PhysicsWorldTest, WorldBoundsFollowRotationScaleAndParents) {
  GameObject& parent = world.CreateObject("parent");
  parent.Tf().SetPosition(Vec3(10, 0, 0));
  parent.Tf().SetLocalScale(Vec3(2, 2, 2));
  GameObject& child = world.CreateObject("child", &parent);
  child.Tf().SetLocalPosition(Vec3(0, 1, 0));
  child.Tf().SetLocalEulerAngles(Vec3(0, 90, 0));
  BoxCollider& box = child.AddComponent<BoxCollider>();
  box.size = Vec3(4, 1, 1);
  // The parent's scale puts the child at (10, 2, 0). The offset of 1 along local x turns into -z
  // and doubles to -2, giving the centre (10, 2, -2), while the length of 4 becomes 8 along z.
  box.center = Vec3(1, 0, 0);
  // The long local x axis turns into world z; everything doubles.
  const Bounds b = box.WorldBounds();
  EXPECT_NEAR(glm::length(b.Center() - Vec3(10, 2, -2)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(b.Size() - Vec3(2, 2, 8)), 0.0f, 1e-4f);

  child.Tf().SetLocalEulerAngles(Vec3(0, 45, 0));
  box.center = Vec3(0);
  box.size = Vec3(1, 1, 1);
  // A unit square turned by 45 degrees is sqrt(2) wide along both x and z, and the parent doubles
  // that to about 2.83. The height is only doubled.
  const float diagonal = 2.0f * std::sqrt(2.0f);
  EXPECT_NEAR(glm::length(box.WorldBounds().Size() - Vec3(diagonal, 2, diagonal)), 0.0f, 1e-4f);
}

TEST_F(PhysicsWorldTest, BodyFallsAndRestsOnTheGround) {
  GameObject& crate = Box("crate", Vec3(0, 5, 0));
  Rigidbody& body = Body(crate);
  RunFor(0.5f);
  EXPECT_LT(crate.Tf().Position().y, 4.0f);
  EXPECT_LT(body.Velocity().y, -3.0f);
  RunFor(2.5f);
  // No box lies below the crate, so the world itself must hold it up at y = 0: the centre then
  // rests half a box higher, at 0.5.
  EXPECT_NEAR(crate.Tf().Position().y, 0.5f, 1e-3f);
  EXPECT_EQ(body.Velocity(), Vec3(0.0f));
  EXPECT_TRUE(body.Grounded());
}

TEST_F(PhysicsWorldTest, BodyRestsOnTopOfAStaticBox) {
  Box("table", Vec3(0, 0.5f, 0), Vec3(4, 1, 4));
  GameObject& cup = Box("cup", Vec3(0, 3, 0), Vec3(0.5f));
  Rigidbody& body = Body(cup);
  RunFor(3.0f);
  // The table top is at y = 1 and half the cup is 0.25. The tolerances are wider here than for the
  // ground, so a small remaining movement is accepted.
  EXPECT_NEAR(cup.Tf().Position().y, 1.25f, 0.02f);
  EXPECT_NEAR(body.Velocity().y, 0.0f, 0.2f);
}

TEST_F(PhysicsWorldTest, ImpulsesScaleWithMassAndKinematicBodiesIgnoreForces) {
  Rigidbody& heavy = Body(Box("heavy", Vec3(0, 5, 0)));
  heavy.mass = 4.0f;
  heavy.AddForce(Vec3(8, 0, 0), ForceMode::kImpulse);
  // An impulse is divided by the mass, 8 / 4 = 2, whereas the velocity change below is added as it
  // is. Both show up before any frame runs, so gravity has not yet altered the exact values.
  EXPECT_EQ(heavy.Velocity(), Vec3(2, 0, 0));
  heavy.AddForce(Vec3(0, 0, 1), ForceMode::kVelocityChange);
  EXPECT_EQ(heavy.Velocity(), Vec3(2, 0, 1));

  Rigidbody& pinned = Body(Box("pinned", Vec3(5, 5, 0)), true);
  pinned.AddForce(Vec3(8, 0, 0), ForceMode::kImpulse);
  RunFor(0.5f);
  EXPECT_EQ(pinned.OwnerTf().Position(), Vec3(5, 5, 0));
}

TEST_F(PhysicsWorldTest, ExplosionPushesAwayAndFadesWithDistance) {
  // All three bodies sit at the height of the blast point, so the push runs along the ground.
  // Their distances from it are 1, 3 and 9.
  Rigidbody& close = Body(Box("close", Vec3(1, 0.5f, 0)));
  Rigidbody& far = Body(Box("far", Vec3(-3, 0.5f, 0)));
  Rigidbody& outside = Body(Box("outside", Vec3(0, 0.5f, 9)));
  for (Rigidbody* b : {&close, &far, &outside}) {
    b->AddExplosionForce(10.0f, Vec3(0, 0.5f, 0), 4.0f, 0.0f, ForceMode::kImpulse);
  }
  EXPECT_GT(close.Velocity().x, 0.0f);
  EXPECT_LT(far.Velocity().x, 0.0f);
  EXPECT_GT(glm::length(close.Velocity()), glm::length(far.Velocity()));
  EXPECT_EQ(outside.Velocity(), Vec3(0.0f));
}

// Each side gets its own view of the contact: the other object, that object's velocity, and a
// normal pointing towards the receiver. The floor top is at y = 2, so the ball spends much of the
// 3 s resting on it, and those frames must add no further reports.
TEST_F(PhysicsWorldTest, CollisionIsReportedOnceOnFirstContactToBothSides) {
  GameObject& floor = Box("floor", Vec3(0, 1, 0), Vec3(10, 2, 10));
  auto& floorLog = floor.AddComponent<CollisionRecorder>();
  GameObject& ball = Box("ball", Vec3(0, 4, 0));
  auto& ballLog = ball.AddComponent<CollisionRecorder>();
  Rigidbody& body = Body(ball);
  RunFor(3.0f);
  ASSERT_EQ(floorLog.received.size(), 1u);
  ASSERT_EQ(ballLog.received.size(), 1u);
  const Collision& onFloor = floorLog.received[0];
  EXPECT_EQ(onFloor.gameObject.Get(), &ball);
  EXPECT_EQ(onFloor.rigidbody.Get(), &body);
  EXPECT_LT(onFloor.velocity.y, -3.0f);  // as it arrived, not after it stopped
  EXPECT_EQ(onFloor.normal, Vec3(0, -1, 0));
  const Collision& onBall = ballLog.received[0];
  EXPECT_EQ(onBall.gameObject.Get(), &floor);
  EXPECT_FALSE(onBall.rigidbody.Assigned());
  EXPECT_EQ(onBall.velocity, Vec3(0.0f));
  EXPECT_EQ(onBall.normal, Vec3(0, 1, 0));

  // Lifted off and dropped again: a new contact, a new report.
  ball.Tf().SetPosition(Vec3(0, 4, 0));
  RunFor(3.0f);
  EXPECT_EQ(floorLog.received.size(), 2u);
  EXPECT_EQ(ballLog.received.size(), 2u);
}

TEST_F(PhysicsWorldTest, KinematicBodyReportsHowFastItMoved) {
  GameObject& wall = Box("wall", Vec3(0, 0.5f, 0));
  auto& wallLog = wall.AddComponent<CollisionRecorder>();
  GameObject& mover = Box("mover", Vec3(-3, 0.5f, 0));
  Body(mover, true);
  // The facing sides start 2 units apart, so steps of 0.05 meet after about 40 frames and 60
  // leaves some room. Stopping at the first report keeps the mover from being driven on through
  // the wall.
  for (int i = 0; i < 60 && wallLog.received.empty(); ++i) {
    mover.Tf().SetPosition(mover.Tf().Position() + Vec3(0.05f, 0, 0));
    world.Frame(kDt);
  }
  ASSERT_EQ(wallLog.received.size(), 1u);
  // No velocity is ever set on the mover; it has to come from the change in position, 0.05 per
  // 1/60 s = 3 units per second.
  EXPECT_NEAR(wallLog.received[0].velocity.x, 3.0f, 1e-2f);
  EXPECT_EQ(wall.Tf().Position(), Vec3(0, 0.5f, 0));  // nothing pushes a static collider
}

TEST_F(PhysicsWorldTest, TriggersNeitherStopBodiesNorReportCollisions) {
  GameObject& area = Box("area", Vec3(0, 1, 0), Vec3(4, 2, 4));
  area.GetComponent<BoxCollider>()->isTrigger = true;
  auto& areaLog = area.AddComponent<CollisionRecorder>();
  GameObject& ball = Box("ball", Vec3(0, 5, 0));
  Body(ball);
  RunFor(3.0f);
  EXPECT_TRUE(areaLog.received.empty());
  // The area reaches up to y = 2, so a ball that was stopped by it would rest at 2.5 instead of
  // 0.5.
  EXPECT_NEAR(ball.Tf().Position().y, 0.5f, 1e-3f);
}

class ThrowingOnCollision : public Component {
 protected:
  void OnCollision(const Collision&) override { throw std::runtime_error("broken handler"); }
};

TEST_F(PhysicsWorldTest, AThrowingHandlerIsLoggedAndOthersStillHear) {
  LogCapture capture;
  GameObject& floor = Box("floor", Vec3(0, 0.5f, 0), Vec3(10, 1, 10));
  // Added before the recorder on the same object, so an exception that cut the round of handlers
  // short could cost the recorder its report.
  floor.AddComponent<ThrowingOnCollision>();
  auto& floorLog = floor.AddComponent<CollisionRecorder>();
  GameObject& ball = Box("ball", Vec3(0, 3, 0));
  auto& ballLog = ball.AddComponent<CollisionRecorder>();
  Body(ball);
  RunFor(2.0f);
  EXPECT_EQ(floorLog.received.size(), 1u);
  EXPECT_EQ(ballLog.received.size(), 1u);
  EXPECT_EQ(capture.CountStartingWith(LogLevel::kError, "ThrowingOnCollision.OnCollision raised"),
            1);
}

TEST_F(PhysicsWorldTest, TwoLooseBodiesPushEachOtherApart) {
  GameObject& a = Box("a", Vec3(0, 0.5f, 0));
  GameObject& b = Box("b", Vec3(0.5f, 0.5f, 0));
  Body(a);
  Body(b);
  // Six frames are enough to undo an overlap of 0.5 between two unit boxes.
  RunFor(0.1f);
  const float gap = b.Tf().Position().x - a.Tf().Position().x;
  EXPECT_GE(gap, 1.0f - 1e-3f);
  // The sum of both x positions starts at 0.5 and stays there only if each body gives way by the
  // same amount, ending near -0.25 and 0.75.
  EXPECT_NEAR(a.Tf().Position().x + b.Tf().Position().x, 0.5f, 1e-3f);  // shared equally
}

}  // namespace
}  // namespace engine
