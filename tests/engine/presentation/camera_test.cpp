/*
 * Checks which objects a camera draws and where world points land in its picture. The first test
 * changes the mask and the prop's layer in turn, since the result depends on both. The second runs
 * one camera through a table, switching its projection between cases.
 */
#include <gtest/gtest.h>

#include "engine/objects/game_object.h"
#include "engine/physics/layer_mask.h"
#include "engine/presentation/camera.h"
#include "engine/world/world.h"

namespace engine {
namespace {

TEST(CameraRecordTest, DrawsOnlyTheLayersOfItsMask) {
  World world;
  auto& camera = world.CreateObject("camera").AddComponent<Camera>();
  auto& prop = world.CreateObject("prop");
  prop.SetLayer(5);
  EXPECT_TRUE(camera.Draws(prop));
  camera.SetCullingMask(LayerBit(3) | LayerBit(4));
  EXPECT_FALSE(camera.Draws(prop));
  prop.SetLayer(4);
  EXPECT_TRUE(camera.Draws(prop));
}

TEST(CameraRecordTest, MapsWorldPointsOntoThePicture) {
  struct Case {
    bool orthographic;
    Vec3 world;
    Vec3 viewport;
  };
  World world;
  auto& object = world.CreateObject("camera");
  object.Tf().SetPosition({0.0f, 0.0f, -10.0f});
  auto& camera = object.AddComponent<Camera>();
  camera.SetAspect(2.0f);
  camera.SetFieldOfView(90.0f);
  camera.SetOrthographicSize(5.0f);
  // At depth 10, 90 degrees with aspect 2 gives half extents of 20 by 10, so x = -10 maps to 0.5 -
  // 10 / 40 = 0.25. Orthographic size 5 is the half height, so x = 5 maps to 0.5 + 5 / 20 = 0.75
  // whatever the depth.
  const Case cases[] = {
      {false, {0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 10.0f}},
      {false, {20.0f, 10.0f, 0.0f}, {1.0f, 1.0f, 10.0f}},  // the upper right corner at 90 degrees
      {false, {-10.0f, 0.0f, 0.0f}, {0.25f, 0.5f, 10.0f}},
      {true, {5.0f, -5.0f, 30.0f}, {0.75f, 0.0f, 40.0f}},
  };
  for (const Case& c : cases) {
    camera.SetOrthographic(c.orthographic);
    const Vec3 got = camera.WorldToViewportPoint(c.world);
    EXPECT_NEAR(got.x, c.viewport.x, 1e-4f);
    EXPECT_NEAR(got.y, c.viewport.y, 1e-4f);
    EXPECT_NEAR(got.z, c.viewport.z, 1e-4f);
  }
}

}  // namespace
}  // namespace engine
