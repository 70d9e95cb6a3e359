/*
 * Checks small gameplay helpers: distances on the ground plane, a parabolic path, clamped and
 * random access to collections, chance, and fetching or adding a component. The numeric helpers
 * are run over tables of cases, while those that need objects get a world of their own.
 * Out-of-range indexes, empty collections and probabilities beyond 1 are part of the expected
 * behaviour, not errors.
 */
#include "core/utils/helper.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/objects/component.h"
#include "engine/world/world.h"

namespace {

using core::utils::Helper;
using engine::Vec3;

struct RadiusCase {
  Vec3 a;
  Vec3 b;
  float distance;
  bool within;
};

class HelperRadiusTest : public ::testing::TestWithParam<RadiusCase> {};

TEST_P(HelperRadiusTest, MeasuresOnTheGroundPlaneOnly) {
  const RadiusCase& c = GetParam();
  EXPECT_EQ(Helper::WithinRadius(c.a, c.b, c.distance), c.within);
}

// The last row is a 3-4-5 triangle: the ground distance is exactly 5, just under 5.01, although
// the heights differ by 10.
INSTANTIATE_TEST_SUITE_P(
    Helper, HelperRadiusTest,
    ::testing::Values(RadiusCase{{0, 0, 0}, {1, 10, 0}, 2.0f, true},  // height ignored
                      RadiusCase{{0, 0, 0}, {0, 0, 2}, 2.0f, false},  // strictly closer
                      RadiusCase{{1, 0, 1}, {2, 0, 2}, 1.5f, true},   // sqrt 2 < 1.5
                      RadiusCase{{1, 0, 1}, {2, 0, 2}, 1.4f, false},  // sqrt 2 > 1.4
                      RadiusCase{{-3, 5, 4}, {0, -5, 0}, 5.01f, true}));

TEST(Helper, TransformsAreMeasuredAtTheirWorldPositions) {
  engine::World world;
  engine::GameObject& parent = world.CreateObject("Parent");
  parent.Tf().SetLocalPosition({10, 0, 0});
  engine::GameObject& a = world.CreateObject("A", &parent);
  a.Tf().SetLocalPosition({0, 7, 3});
  engine::GameObject& b = world.CreateObject("B");
  b.Tf().SetLocalPosition({10, 0, 0});
  // The parent puts A at (10, 7, 3) in the world. Against B at (10, 0, 0) only z differs on the
  // ground, so the square is 9; local positions would have given 109.
  EXPECT_FLOAT_EQ(Helper::SqrDistance(a.Tf(), b.Tf()), 9.0f);
  EXPECT_TRUE(Helper::WithinRadius(a.Tf(), b.Tf(), 3.1f));
  EXPECT_FALSE(Helper::WithinRadius(a.Tf(), b.Tf(), 3.0f));
}

struct ArcCase {
  float pt;
  Vec3 expected;
};

class HelperArcTest : public ::testing::TestWithParam<ArcCase> {};

TEST_P(HelperArcTest, LiftsTheStraightLineByAParabola) {
  const Vec3 p = Helper::LerpParabolic({0, 0, 0}, {4, 2, 0}, GetParam().pt, 1.0f);
  EXPECT_NEAR(p.x, GetParam().expected.x, 1e-5f);
  EXPECT_NEAR(p.y, GetParam().expected.y, 1e-5f);
  EXPECT_NEAR(p.z, GetParam().expected.z, 1e-5f);
}

// The expected heights fit the line plus 4 * pt * (1 - pt) * height. At 0.25 that is 0.5 + 0.75 =
// 1.25. At 1.5 the line stays at its end height of 2 while the arc gives -3, hence -1.
INSTANTIATE_TEST_SUITE_P(Helper, HelperArcTest,
                         ::testing::Values(ArcCase{0.0f, {0, 0, 0}}, ArcCase{1.0f, {4, 2, 0}},
                                           ArcCase{0.5f, {2, 2, 0}},  // midpoint + height
                                           ArcCase{0.25f, {1, 1.25f, 0}},
                                           // The line is clamped, the arc is not.
                                           ArcCase{1.5f, {4, -1, 0}}, ArcCase{-0.5f, {0, -3, 0}}));

struct ClampCase {
  int index;
  int expected;
};

class HelperClampTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(HelperClampTest, ClampsIndexIntoTheTable) {
  const std::vector<int> rows{10, 20, 30};
  EXPECT_EQ(Helper::ElementAtClamped(rows, GetParam().index), GetParam().expected);
}

// Indexes below the table give its first row and indexes beyond it the last.
INSTANTIATE_TEST_SUITE_P(Helper, HelperClampTest,
                         ::testing::Values(ClampCase{-5, 10}, ClampCase{0, 10}, ClampCase{1, 20},
                                           ClampCase{2, 30}, ClampCase{9, 30}));

TEST(Helper, EmptyOrAbsentCollectionsYieldTheDefault) {
  const std::vector<int> empty;
  const std::vector<int>* absent = nullptr;
  // The default is a value-initialized element, which for int is 0; callers cannot tell it from a
  // stored 0.
  EXPECT_EQ(Helper::ElementAtClamped(empty, 3), 0);
  EXPECT_EQ(Helper::ElementAtClamped(absent, 0), 0);
  EXPECT_EQ(Helper::GetRandomItem(empty), 0);
  const std::vector<int> one{7};
  EXPECT_EQ(Helper::ElementAtClamped(&one, -1), 7);
}

TEST(Helper, RandomItemComesFromEveryIndex) {
  const engine::World world;
  const std::vector<int> items{1, 2, 3, 4};
  std::set<int> seen;
  // With even draws, the chance that a given item never appears in 400 tries is 0.75 to the power
  // of 400, far too small to make the test flaky.
  for (int i = 0; i < 400; ++i) {
    const int item = Helper::GetRandomItem(items);
    ASSERT_GE(item, 1);
    ASSERT_LE(item, 4);
    seen.insert(item);
  }
  EXPECT_EQ(seen.size(), items.size());
}

TEST(Helper, ChanceFollowsItsProbabilityAtTheEnds) {
  const engine::World world;
  // Repeated because a single draw could give the right answer by luck.
  for (int i = 0; i < 500; ++i) {
    ASSERT_FALSE(Helper::Chance(0.0f));
    ASSERT_TRUE(Helper::Chance(1.5f));
  }
}

class Marker : public engine::Component {};

TEST(Helper, GetOrAddComponentAddsOnlyWhenMissing) {
  engine::World world;
  engine::GameObject& object = world.CreateObject("Object");
  Marker& added = Helper::GetOrAddComponent<Marker>(object);
  Marker& again = Helper::GetOrAddComponent<Marker>(object);
  EXPECT_EQ(&added, &again);
  // The count also shows that a new object's transform is not counted as a component.
  EXPECT_EQ(object.ComponentCount(), 1u);
}

}  // namespace
