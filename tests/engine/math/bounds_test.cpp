#include "engine/math/bounds.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine {
namespace {

// A box from (-1, -1, -1) to (1, 3, 1).
Bounds Box() {
  return Bounds::FromMinMax(Vec3(-1, -1, -1), Vec3(1, 3, 1));
}

struct PointCase {
  Vec3 point;
  bool inside;
};

class BoundsContainsTest : public ::testing::TestWithParam<PointCase> {};

TEST_P(BoundsContainsTest, BoundaryCountsAsInside) {
  EXPECT_EQ(Box().Contains(GetParam().point), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoundsContainsTest,
    ::testing::Values(PointCase{Vec3(0, 1, 0), true}, PointCase{Vec3(1, 3, 1), true},
                      PointCase{Vec3(-1, -1, -1), true}, PointCase{Vec3(1.001f, 0, 0), false},
                      PointCase{Vec3(0, 3.001f, 0), false}, PointCase{Vec3(0, 0, -1.001f), false}));

struct PairCase {
  Bounds other;
  bool intersects;
};

class BoundsIntersectsTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(BoundsIntersectsTest, TouchingIntersectsApartDoesNot) {
  EXPECT_EQ(Box().Intersects(GetParam().other), GetParam().intersects);
  EXPECT_EQ(GetParam().other.Intersects(Box()), GetParam().intersects);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoundsIntersectsTest,
    ::testing::Values(PairCase{Bounds(Vec3(0.5f, 0, 0), Vec3(1)), true},
                      PairCase{Bounds(Vec3(0, 1, 0), Vec3(0.1f)), true},  // inside
                      PairCase{Bounds::FromMinMax(Vec3(1, 0, 0), Vec3(2, 1, 1)), true},
                      PairCase{Bounds::FromMinMax(Vec3(1.01f, 0, 0), Vec3(2, 1, 1)), false},
                      PairCase{Bounds(Vec3(0, 5, 0), Vec3(1)), false},
                      PairCase{Bounds(Vec3(0, 0, -3), Vec3(1)), false}));

TEST(BoundsTest, MeasuresAndEncapsulates) {
  Bounds b = Box();
  EXPECT_EQ(b.Center(), Vec3(0, 1, 0));
  EXPECT_EQ(b.Size(), Vec3(2, 4, 2));
  EXPECT_EQ(b.Extents(), Vec3(1, 2, 1));
  b.Encapsulate(Vec3(3, 0, 0));
  EXPECT_EQ(b.Min(), Vec3(-1, -1, -1));
  EXPECT_EQ(b.Max(), Vec3(3, 3, 1));
  b.Encapsulate(Bounds(Vec3(0, -5, 0), Vec3(2)));
  EXPECT_EQ(b.Min(), Vec3(-1, -6, -1));
  b.Expand(2.0f);
  EXPECT_EQ(b.Max(), Vec3(4, 4, 2));
}

TEST(BoundsTest, ClosestPointIsThePointWhenInsideElseOnTheSurface) {
  const Bounds b = Box();
  EXPECT_EQ(b.ClosestPoint(Vec3(0.5f, 2, 0)), Vec3(0.5f, 2, 0));
  EXPECT_EQ(b.ClosestPoint(Vec3(5, 10, -0.5f)), Vec3(1, 3, -0.5f));
  EXPECT_FLOAT_EQ(b.SqrDistance(Vec3(4, 1, 0)), 9.0f);
  EXPECT_FLOAT_EQ(b.SqrDistance(Vec3(0, 1, 0)), 0.0f);
}

struct RayCase {
  Ray ray;
  std::optional<float> distance;
};

class BoundsRayTest : public ::testing::TestWithParam<RayCase> {};

TEST_P(BoundsRayTest, EntryDistance) {
  const std::optional<float> t = Box().IntersectRay(GetParam().ray);
  ASSERT_EQ(t.has_value(), GetParam().distance.has_value());
  if (t) {
    EXPECT_NEAR(*t, *GetParam().distance, 1e-5f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoundsRayTest,
    ::testing::Values(RayCase{Ray(Vec3(-5, 0, 0), Vec3(1, 0, 0)), 4.0f},
                      RayCase{Ray(Vec3(0, 10, 0), Vec3(0, -2, 0)), 7.0f},  // not unit length
                      RayCase{Ray(Vec3(-3, 1, -3), Vec3(1, 0, 1)), 2.0f * 1.4142136f},
                      RayCase{Ray(Vec3(0, 1, 0), Vec3(0, 0, 1)), 0.0f},  // starts inside
                      RayCase{Ray(Vec3(-5, 0, 0), Vec3(-1, 0, 0)), std::nullopt},
                      RayCase{Ray(Vec3(-5, 5, 0), Vec3(1, 0, 0)), std::nullopt},
                      RayCase{Ray(Vec3(-5, 0, 0), Vec3(1, 1, 0)), std::nullopt}));

}  // namespace
}  // namespace engine
