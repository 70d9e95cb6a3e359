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

}  // namespace
}  // namespace modules::camera
