#include "modules/camera/floor_footprint.h"

#include <gtest/gtest.h>

namespace modules::camera {
namespace {

// Straight down from 10 above the floor with a right angle of view: the picture shows a
// square of 20 a side under the eye.
const engine::Quat kDown = engine::QuatLookRotation({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});

TEST(FloorFootprintTest, ThePictureShowsTheFloorUnderItsCornerRays) {
  const auto seen = FloorFootprint::Of({3.0f, 11.0f, -2.0f}, kDown, 90.0f, 1.0f, 1.0f);
  ASSERT_TRUE(seen.has_value());
  EXPECT_NEAR(seen->min.x, -7.0f, 1e-3f);
  EXPECT_NEAR(seen->max.x, 13.0f, 1e-3f);
  EXPECT_NEAR(seen->min.y, -12.0f, 1e-3f);
  EXPECT_NEAR(seen->max.y, 8.0f, 1e-3f);
}

TEST(FloorFootprintTest, OnlyTheLowerPartOfThePictureIsMeasuredWhenAsked) {
  // The picture's up is world +z here: its lower half ends under the eye.
  const auto seen = FloorFootprint::Of({0.0f, 10.0f, 0.0f}, kDown, 90.0f, 0.5f, 0.0f, 0.5f);
  ASSERT_TRUE(seen.has_value());
  EXPECT_NEAR(seen->min.y, -10.0f, 1e-3f);
  EXPECT_NEAR(seen->max.y, 0.0f, 1e-3f);
  EXPECT_NEAR(seen->Size().x, 10.0f, 1e-3f);
}

TEST(FloorFootprintTest, APictureThatShowsTheHorizonOrLooksFromUnderTheFloorHasNone) {
  const engine::Quat level = engine::QuatLookRotation({0.0f, -0.2f, 1.0f});
  EXPECT_FALSE(FloorFootprint::Of({0.0f, 5.0f, 0.0f}, level, 50.0f, 0.5f, 0.0f).has_value());
  EXPECT_FALSE(FloorFootprint::Of({0.0f, -1.0f, 0.0f}, kDown, 50.0f, 0.5f, 0.0f).has_value());
}

// Looking down at a slant the picture's far rows span more floor from side to side: the
// split rays take the width from the lower rows only, along whichever world axis the
// picture's width runs.
TEST(FloorFootprintTest, SplitRaysTakeTheWidthFromTheLowerRowsAndTheDepthFromTheHigherOnes) {
  const engine::Vec3 eye(1.0f, 12.0f, -3.0f);
  for (const float yaw : {0.0f, 90.0f}) {
    const engine::Quat rotation = engine::QuatFromEuler({55.0f, yaw, 0.0f});
    const auto whole = FloorFootprint::Rays(rotation, 50.0f, 0.5f, 0.7f).From(eye, 0.0f);
    const auto lower = FloorFootprint::Rays(rotation, 50.0f, 0.5f, 0.4f).From(eye, 0.0f);
    const auto split = FloorFootprint::SplitRays(rotation, 50.0f, 0.5f, 0.7f, 0.4f).From(eye, 0.0f);
    ASSERT_TRUE(whole && lower && split) << yaw;
    const int across = yaw == 0.0f ? 0 : 1;
    const int along = 1 - across;
    EXPECT_LT(lower->Size()[across], whole->Size()[across] - 0.5f) << yaw;
    EXPECT_NEAR(split->min[across], lower->min[across], 1e-3f) << yaw;
    EXPECT_NEAR(split->max[across], lower->max[across], 1e-3f) << yaw;
    EXPECT_NEAR(split->min[along], whole->min[along], 1e-3f) << yaw;
    EXPECT_NEAR(split->max[along], whole->max[along], 1e-3f) << yaw;
  }
}

}  // namespace
}  // namespace modules::camera
