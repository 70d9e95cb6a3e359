/*
 * Checks how camera states compete for one service camera and where that camera ends up. Focus and
 * Forget edit the service's stack of states; on later frames the camera closes in on the pose of
 * the active state, while Warp goes there without waiting for a frame. Zoom areas change the
 * active state's Zoom, which scales its Distance and so moves the pose being followed. The last
 * tests leave the stack empty, so the camera stays still and CantSee can be measured against a
 * known view.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/math_util.h"
#include "tests/modules/camera/camera_fixture.h"

namespace modules::camera::testing {
namespace {

// A portrait screen's height over its width, about 2.1667. The default distance of 20 is
// multiplied by it, which gives the 43.333 expected below.
constexpr float kAspect = 2340.0f / 1080.0f;

// Raw pointers compare easily with an expected list. The order is that of States(), newest focus
// first, and a state focused twice appears twice.
std::vector<CameraState*> Stack(const ServiceCamera& service) {
  std::vector<CameraState*> out;
  for (const auto& state : service.States()) out.push_back(state.Get());
  return out;
}

TEST_F(CameraFixture, FocusStacksAndForgetHandsTheCameraBack) {
  CameraState& a = AddState("a");
  CameraState& b = AddState("b");
  a.Focus();
  b.Focus();
  EXPECT_EQ(service->Active(), &b);
  b.Forget();
  EXPECT_EQ(service->Active(), &a);

  // Focusing the active state again adds a second entry, so it takes two Forget calls to release
  // the camera.
  a.Focus();  // a twice
  EXPECT_EQ(Stack(*service), (std::vector<CameraState*>{&a, &a}));
  a.Forget();
  EXPECT_EQ(service->Active(), &a);
  a.Forget();
  EXPECT_EQ(service->Active(), nullptr);
  b.Forget();  // not focused: nothing happens
  EXPECT_TRUE(service->States().empty());
}

TEST_F(CameraFixture, ForgetRemovesOnlyTheNewestOccurrence) {
  CameraState& a = AddState("a");
  CameraState& b = AddState("b");
  a.Focus();
  b.Focus();
  a.Focus();
  a.Forget();
  // The stack was a, b, a from the newest down. Dropping the newest a leaves b active with the
  // older a beneath it; dropping the oldest would have left a, b.
  EXPECT_EQ(Stack(*service), (std::vector<CameraState*>{&b, &a}));
}

TEST_F(CameraFixture, DestroyedStateLeavesTheStackWhollyEvenFocusedTwice) {
  CameraState& a = AddState("a");
  CameraState& b = AddState("b", {0.0f, 0.0f, 50.0f});
  a.Focus();
  b.Focus();
  b.Focus();
  // Destroy is followed by a frame before the stack is read. Both entries of b must be gone by
  // then, since one left over would keep a dead state on the stack.
  world.Destroy(b.Owner());
  Frames(1);
  EXPECT_EQ(Stack(*service), (std::vector<CameraState*>{&a}));
  Frames(2);
  EXPECT_TRUE(log.AtLevel(engine::LogLevel::kError).empty());
}

TEST_F(CameraFixture, StatesWithoutACameraServiceDoNothing) {
  CameraState& a = AddState("a", {0.0f, 0.0f, 10.0f});
  // The camera goes first, so each call on the state below runs with no service to resolve and
  // must neither fail nor log an error.
  world.DestroyImmediate(*cameraObject);
  a.Focus();
  a.Warp();
  a.Forget();
  Frames(2);
  EXPECT_FALSE(core::dependency_management::KelLocator::Resolve<ServiceCamera>(true).Alive());
  EXPECT_TRUE(log.AtLevel(engine::LogLevel::kError).empty());
}

TEST_F(CameraFixture, DistanceGrowsWithTheScreensHeight) {
  const CameraState& a = AddState("a");
  EXPECT_NEAR(a.AspectRatio(), kAspect, 1e-5f);
  EXPECT_NEAR(a.Distance(), 43.333f, 1e-3f);
}

TEST_F(CameraFixture, WarpPlacesTheCameraAtOnce) {
  CameraState& a = AddState("a", {5.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 1.0f});
  a.Warp();
  // The camera stands behind the state, back along its forward axis by Distance, so that the state
  // lies straight ahead. No frame has run since Warp, and Warp alone has also made the state
  // active.
  const engine::Vec3 expected = a.Tf().Position() - a.Tf().Forward() * a.Distance();
  EXPECT_EQ(service->Active(), &a);
  EXPECT_NEAR(glm::distance(service->Tf().Position(), expected), 0.0f, 1e-4f);
  // A quaternion and its negation are the same rotation, so the dot product may be 1 or -1; the
  // absolute value accepts both.
  EXPECT_NEAR(std::abs(glm::dot(service->Tf().Rotation(), a.Tf().Rotation())), 1.0f, 1e-5f);
}

TEST_F(CameraFixture, FollowMovesAFractionOfTheWayEachFrame) {
  CameraState& a = AddState("a", {0.0f, 0.0f, 100.0f});
  a.Focus();
  // The state looks along +z by default, so the camera's goal is 100 - 43.333 = 56.667. The first
  // frame covers 5 % of that from the origin, about 2.833.
  const float target = 100.0f - 20.0f * kAspect;
  Frames(1);
  // speed 3 over a 60th of a second: 5 % of the way.
  EXPECT_NEAR(service->Tf().Position().z, target * 0.05f, 1e-3f);
  // Each frame leaves 95 % of the gap, so after 600 frames the remainder is far below the
  // tolerance.
  Frames(600);
  EXPECT_NEAR(service->Tf().Position().z, target, 1e-3f);
}

TEST_F(CameraFixture, CameraHoldsItsPoseWithNoState) {
  service->Tf().SetPosition({1.0f, 2.0f, 3.0f});
  Frames(3);
  EXPECT_EQ(service->Tf().Position(), engine::Vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(CameraFixture, ZoomAreaPullsTheCameraInGradually) {
  AddZoomArea(0.5f, {0.0f, 0.0f, 0.0f}, 4.0f);
  CameraState& a = AddState("a", {1.0f, 0.0f, 1.0f});
  a.Focus();
  Frames(1);
  // Zoom closes 5 % of its gap per frame as well: 1 - 0.05 * (1 - 0.5) = 0.975.
  EXPECT_NEAR(a.Zoom, 0.975f, 1e-5f);
  Frames(600);
  EXPECT_NEAR(a.Zoom, 0.5f, 1e-4f);
  EXPECT_NEAR(a.Distance(), 10.0f * kAspect, 1e-3f);

  a.Tf().SetPosition({10.0f, 0.0f, 0.0f});  // out of the area: back toward 1
  Frames(1);
  // The way back starts from the settled 0.5: 0.5 + 0.05 * (1 - 0.5) = 0.525.
  EXPECT_NEAR(a.Zoom, 0.525f, 1e-4f);
}

TEST_F(CameraFixture, NewestZoomAreaWinsWhereAreasOverlap) {
  AddZoomArea(0.5f, {0.0f, 0.0f, 0.0f}, 4.0f);
  AddZoomArea(2.0f, {0.0f, 0.0f, 0.0f}, 4.0f);
  CameraState& a = AddState("a");
  a.Focus();
  Frames(600);
  EXPECT_NEAR(a.Zoom, 2.0f, 1e-4f);
}

TEST_F(CameraFixture, OnlyTheActiveStateZooms) {
  AddZoomArea(0.5f, {0.0f, 0.0f, 0.0f}, 4.0f);
  CameraState& below = AddState("below");
  CameraState& top = AddState("top", {50.0f, 0.0f, 0.0f});
  below.Focus();
  top.Focus();
  Frames(10);
  // This state stands inside the area, so only its place under another state keeps it from
  // zooming. The comparison is exact because its Zoom must not have been touched.
  EXPECT_EQ(below.Zoom, 1.0f);
}

// Visibility against the camera at the origin looking along +z (60 degrees vertically).
struct SightCase {
  float across;  // viewport coordinates of a point 10 units in front
  float up;
  bool cantSee;
};

class CantSeeTest : public CameraFixture, public ::testing::WithParamInterface<SightCase> {};

// The cases sit just on either side of each limit: about 0.85 at the top, 0 at the bottom, and
// 0.05 and 0.95 at the sides.
TEST_P(CantSeeTest, UpperBandAndSideMarginsAreOutOfSight) {
  const SightCase& c = GetParam();
  const float depth = 10.0f;
  const float halfHeight = depth * std::tan(glm::radians(30.0f));
  const float halfWidth = halfHeight * (1080.0f / 2340.0f);
  // Viewport 0 to 1 becomes -1 to 1 and is scaled by the half extents at this depth, about 2.665
  // across and 5.774 up. An across of 0.04 thus gives x = -0.92 * 2.665, about -2.45.
  const engine::Vec3 point{(c.across * 2.0f - 1.0f) * halfWidth, (c.up * 2.0f - 1.0f) * halfHeight,
                           depth};
  EXPECT_EQ(service->CantSee(point), c.cantSee) << c.across << ", " << c.up;
}

INSTANTIATE_TEST_SUITE_P(
    Viewport, CantSeeTest,
    ::testing::Values(SightCase{0.5f, 0.5f, false}, SightCase{0.5f, 0.8f, false},
                      SightCase{0.5f, 0.84f, false}, SightCase{0.5f, 0.86f, true},
                      SightCase{0.5f, 0.9f, true}, SightCase{0.5f, 0.01f, false},
                      SightCase{0.5f, -0.01f, true}, SightCase{0.06f, 0.5f, false},
                      SightCase{0.04f, 0.5f, true}, SightCase{0.94f, 0.5f, false},
                      SightCase{0.96f, 0.5f, true}, SightCase{1.5f, 0.5f, true}));

TEST_F(CameraFixture, PointBehindTheCameraIsOutOfSight) {
  // It would project onto the middle of the picture, mirrored.
  EXPECT_TRUE(service->CantSee(engine::Vec3(0.0f, 0.0f, -10.0f)));
  engine::GameObject& marker = world.CreateObject("marker");
  marker.Tf().SetPosition({0.0f, 0.0f, 10.0f});
  EXPECT_FALSE(service->CantSee(marker.Tf()));
  // Half a turn about the vertical axis puts the same marker behind the camera, which shows that
  // the test follows the camera's rotation and not only positions.
  service->Tf().SetEulerAngles({0.0f, 180.0f, 0.0f});
  EXPECT_TRUE(service->CantSee(marker.Tf()));
}

}  // namespace
}  // namespace modules::camera::testing
