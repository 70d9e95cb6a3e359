/*
 * Tests how a canvas is handed to the main camera and how one object copies another's position. An
 * overlay canvas is switched to camera space as soon as a camera service exists, while a
 * world-space canvas keeps its settings; these checks run without stepping a frame. The copying
 * tests do step frames, since the follower catches up during a frame, and they cover both
 * interface elements under differently scaled canvases and plain scene objects.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"
#include "modules/camera/pass_main_camera.h"
#include "modules/camera/rect_transform_copy_position.h"
#include "tests/modules/camera/camera_fixture.h"

namespace modules::camera::testing {
namespace {

class CameraCanvasTest : public CameraFixture {
 protected:
  engine::Canvas& AddCanvas(engine::RenderMode mode) {
    engine::GameObject& object = world.CreateObject("hud");
    auto& canvas = object.AddComponent<engine::Canvas>();
    // The render mode is set before PassMainCamera is added, because the tests expect that
    // component to have acted on it by the time this method returns.
    canvas.SetRenderMode(mode);
    object.AddComponent<PassMainCamera>();
    return canvas;
  }
};

TEST_F(CameraCanvasTest, OverlayCanvasMovesInFrontOfTheCamera) {
  const engine::Canvas& canvas = AddCanvas(engine::RenderMode::kScreenSpaceOverlay);
  EXPECT_EQ(canvas.GetRenderMode(), engine::RenderMode::kScreenSpaceCamera);
  EXPECT_EQ(canvas.PlaneDistance(), 1.0f);
  EXPECT_EQ(canvas.SortingLayerName(), "Overlay");
}

TEST_F(CameraCanvasTest, WorldCanvasIsLeftAlone) {
  const engine::Canvas& canvas = AddCanvas(engine::RenderMode::kWorldSpace);
  EXPECT_EQ(canvas.GetRenderMode(), engine::RenderMode::kWorldSpace);
  EXPECT_EQ(canvas.PlaneDistance(), 100.0f);
  EXPECT_EQ(canvas.SortingLayerName(), "Default");
}

TEST_F(CameraCanvasTest, CanvasWaitsForACameraToAppear) {
  // With the fixture's camera object gone, the canvas has to stay in overlay mode. Adding a
  // ServiceCamera later must switch it at once, with no frame in between.
  world.DestroyImmediate(*cameraObject);
  const engine::Canvas& canvas = AddCanvas(engine::RenderMode::kScreenSpaceOverlay);
  EXPECT_EQ(canvas.GetRenderMode(), engine::RenderMode::kScreenSpaceOverlay);
  world.CreateObject("camera 2").AddComponent<ServiceCamera>();
  EXPECT_EQ(canvas.GetRenderMode(), engine::RenderMode::kScreenSpaceCamera);
}

TEST_F(CameraFixture, ElementFollowsAnotherElementAcrossCanvases) {
  engine::GameObject& hud = world.CreateObject("hud");
  // The two canvases scale differently, so copying the anchored numbers from one to the other
  // would put the follower at the wrong place on the screen.
  hud.AddComponent<engine::Canvas>().SetScaleFactor(2.0f);
  engine::GameObject& popups = world.CreateObject("popups");
  popups.AddComponent<engine::Canvas>().SetScaleFactor(0.5f);

  engine::GameObject& marker = world.CreateObject("marker", &hud);
  auto& markerRect = marker.AddComponent<engine::RectTransform>();
  markerRect.SetAnchoredPosition({100.0f, 50.0f});
  // A pivot at the left edge and top differs from the marker's centre, so the checks can tell
  // following the pivot from following the centre.
  markerRect.SetPivot({0.0f, 1.0f});

  engine::GameObject& follower = world.CreateObject("follower", &popups);
  auto& followerRect = follower.AddComponent<engine::RectTransform>();
  followerRect.SetSizeDelta({20.0f, 20.0f});
  auto copy = std::make_unique<RectTransformCopyPosition>();
  copy->_to = engine::Handle<engine::GameObject>(&marker);
  follower.AttachComponent(std::move(copy));
  Frames(1);

  const engine::Rect target = markerRect.ScreenRect();
  const engine::Rect own = followerRect.ScreenRect();
  // Min plus size times pivot gives the pivot's screen point. With the marker's pivot of (0, 1)
  // that is its smallest x and largest y.
  const engine::Vec2 targetPivot = target.Min() + target.Size() * markerRect.Pivot();
  const engine::Vec2 ownPivot = own.Min() + own.Size() * followerRect.Pivot();
  EXPECT_NEAR(ownPivot.x, targetPivot.x, 1e-3f);
  EXPECT_NEAR(ownPivot.y, targetPivot.y, 1e-3f);

  markerRect.SetAnchoredPosition({-40.0f, 0.0f});
  Frames(1);
  // The marker's pivot x is 0, so its left edge is the point to follow. The follower is measured
  // at its centre, which relies on its pivot, not set here, being in the middle.
  EXPECT_NEAR(followerRect.ScreenRect().Center().x, markerRect.ScreenRect().Min().x, 1e-3f);
}

TEST_F(CameraFixture, SceneObjectFollowsAnotherSceneObject) {
  engine::GameObject& target = world.CreateObject("target");
  target.Tf().SetPosition({3.0f, 4.0f, 5.0f});
  // Neither object has a RectTransform here, so the same component has to copy the world position
  // instead.
  auto copy = std::make_unique<RectTransformCopyPosition>();
  copy->_to = engine::Handle<engine::GameObject>(&target);
  engine::GameObject& follower = world.CreateObject("follower");
  follower.AttachComponent(std::move(copy));
  Frames(1);
  EXPECT_EQ(follower.Tf().Position(), engine::Vec3(3.0f, 4.0f, 5.0f));
  // Once the target is destroyed, the follower must keep the last position it copied rather than
  // move to the origin.
  world.DestroyImmediate(target);
  Frames(1);
  EXPECT_EQ(follower.Tf().Position(), engine::Vec3(3.0f, 4.0f, 5.0f));
}

}  // namespace
}  // namespace modules::camera::testing
