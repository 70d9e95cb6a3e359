/*
 * Tests that a spline's parameter is a share of the path's length, from 0 at the start to 1 at the
 * end. A table of knot lists checks the measured length, while separate tests turn fractions into
 * positions and tangents, and points back into fractions. Later tests cover closed loops, paths
 * with too few knots to have a direction, and edits, after which the length must match the new
 * shape.
 */
#include "engine/math/spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

// Measures the length of the difference, so one tolerance bounds the whole vector and a tolerance
// of 0 demands an exact match. A failure is reported at the line in here, not at the caller's, so
// the printed position helps to tell which call it was.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
  EXPECT_NEAR(glm::length(actual - expected), 0.0f, tolerance)
      << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

struct LengthCase {
  std::vector<Vec3> knots;
  bool closed;
  SplineKind kind;
  float length;
};

class SplineLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(SplineLengthTest, Length) {
  const LengthCase& c = GetParam();
  // The tolerance grows with the expected length, about 0.005 for a length of 5. The added 1e-6
  // leaves the zero-length cases a little room for rounding.
  EXPECT_NEAR(Spline(c.knots, c.closed, c.kind).Length(), c.length, c.length * 1e-3f + 1e-6f);
}

// Sides of 2 in the y = 0 plane: left open the path has three of them, 6 in length, and closing it
// adds the fourth for 8.
const std::vector<Vec3> kSquare{Vec3(0, 0, 0), Vec3(2, 0, 0), Vec3(2, 0, 2), Vec3(0, 0, 2)};

INSTANTIATE_TEST_SUITE_P(
    Cases, SplineLengthTest,
    ::testing::Values(
        LengthCase{{Vec3(0, 0, 0), Vec3(3, 4, 0)}, false, SplineKind::kLinear, 5.0f},
        LengthCase{{Vec3(0, 0, 0), Vec3(3, 4, 0)}, false, SplineKind::kCatmullRom, 5.0f},
        LengthCase{{Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(4, 0, 0)},
                   false,
                   SplineKind::kCatmullRom,
                   4.0f},  // collinear knots stay on the line
        LengthCase{kSquare, false, SplineKind::kLinear, 6.0f},
        LengthCase{kSquare, true, SplineKind::kLinear, 8.0f},
        LengthCase{{}, false, SplineKind::kCatmullRom, 0.0f},
        LengthCase{{Vec3(1, 2, 3)}, false, SplineKind::kCatmullRom, 0.0f},
        LengthCase{{Vec3(1, 2, 3), Vec3(1, 2, 3)}, false, SplineKind::kCatmullRom, 0.0f}));

TEST(SplineTest, FractionIsClampedToTheEnds) {
  const Spline s({Vec3(0, 0, 0), Vec3(1, 0, 1), Vec3(3, 0, 0)});
  ExpectNear(s.EvaluatePosition(0.0f), Vec3(0, 0, 0), 1e-5f);
  ExpectNear(s.EvaluatePosition(1.0f), Vec3(3, 0, 0), 1e-5f);
  ExpectNear(s.EvaluatePosition(-0.5f), Vec3(0, 0, 0), 1e-5f);
  ExpectNear(s.EvaluatePosition(7.0f), Vec3(3, 0, 0), 1e-5f);
  ExpectNear(s.EvaluateTangent(7.0f), s.EvaluateTangent(1.0f), 1e-5f);
}

TEST(SplineTest, CurvePassesThroughItsKnots) {
  const std::vector<Vec3> knots{Vec3(0, 0, 0), Vec3(1, 0, 3), Vec3(5, 0, 3), Vec3(6, 0, -2)};
  const Spline s(knots);
  for (const Vec3& k : knots) {
    // Where a knot falls as a fraction depends on the lengths of the spans before it, so the test
    // asks for the fraction instead of assuming i / (n - 1).
    ExpectNear(s.EvaluatePosition(s.NearestFraction(k)), k, 1e-3f);
  }
}

// Equal steps of the fraction must be equal distances along the path, however unevenly
// the knots are spaced: walkers and belts move at an even speed. (Straight knots for the
// linear kind, so that chords measure the path exactly.)
TEST(SplineTest, EqualFractionStepsCoverEqualDistances) {
  const Spline paths[] = {
      Spline({Vec3(0, 0, 0), Vec3(0.5f, 0, 0), Vec3(6, 0, 0), Vec3(13, 0, 0)}, false,
             SplineKind::kLinear),
      Spline({Vec3(0, 0, 0), Vec3(0.5f, 0, 0), Vec3(6, 0, 2), Vec3(6, 0, 9)}),
      Spline({Vec3(0, 0, 0), Vec3(8, 0, 0), Vec3(8, 0, 0.3f), Vec3(0, 0, 4)}, true)};
  for (const Spline& s : paths) {
    const int steps = 200;
    const float expected = s.Length() / steps;
    float travelled = 0.0f;
    Vec3 previous = s.EvaluatePosition(0.0f);
    for (int i = 1; i <= steps; ++i) {
      const Vec3 p = s.EvaluatePosition(static_cast<float>(i) / steps);
      const float d = glm::length(p - previous);
      // For the linear path of length 13 a step is 0.065, give or take 5%. Stepping evenly by knot
      // span instead would cover the 0.5 span and the 7 span in equal time and fail here.
      EXPECT_NEAR(d, expected, expected * 0.05f) << "step " << i;
      travelled += d;
      previous = p;
    }
    // The sum is held much tighter than a single step, so small step errors may not all lean the
    // same way. Chords cut across bends, which leaves a curved path's sum slightly short.
    EXPECT_NEAR(travelled, s.Length(), s.Length() * 0.002f);
  }
}

TEST(SplineTest, TangentIsTheUnitDirectionOfTravel) {
  const Spline line({Vec3(1, 0, 0), Vec3(1, 0, 10)});
  ExpectNear(line.EvaluateTangent(0.3f), Vec3(0, 0, 1), 1e-5f);
  const Spline corner({Vec3(0, 0, 0), Vec3(4, 0, 0), Vec3(4, 0, 4)}, false, SplineKind::kLinear);
  // The path is 8 long with its corner at fraction 0.5, so 0.25 and 0.75 are the middles of the
  // two sides, well away from the change of direction.
  ExpectNear(corner.EvaluateTangent(0.25f), Vec3(1, 0, 0), 1e-5f);
  ExpectNear(corner.EvaluateTangent(0.75f), Vec3(0, 0, 1), 1e-5f);
  // A repeated knot has no derivative of its own; the tangent still points along the way.
  const Spline repeated({Vec3(0, 0, 0), Vec3(0, 0, 0), Vec3(0, 0, 5)});
  ExpectNear(repeated.EvaluateTangent(0.0f), Vec3(0, 0, 1), 1e-3f);
}

TEST(SplineTest, ClosedPathReturnsToItsStart) {
  const Spline loop(kSquare, true);
  ExpectNear(loop.EvaluatePosition(1.0f), loop.EvaluatePosition(0.0f), 1e-4f);
  ExpectNear(loop.EvaluateTangent(1.0f), loop.EvaluateTangent(0.0f), 1e-3f);
  const Spline open(kSquare, false);
  // The open square ends at (0, 0, 2), a distance of 2 from its start.
  EXPECT_GT(glm::length(open.EvaluatePosition(1.0f) - open.EvaluatePosition(0.0f)), 1.0f);
}

TEST(SplineTest, DegeneratePathsStayPut) {
  const Spline empty;
  ExpectNear(empty.EvaluatePosition(0.5f), Vec3(0.0f), 0.0f);
  ExpectNear(empty.EvaluateTangent(0.5f), Vec3(0.0f), 0.0f);
  EXPECT_EQ(empty.NearestFraction(Vec3(1, 2, 3)), 0.0f);
  const Spline single({Vec3(1, 2, 3)});
  ExpectNear(single.EvaluatePosition(0.7f), Vec3(1, 2, 3), 0.0f);
  const Spline line({Vec3(0, 0, 0), Vec3(10, 0, 0)});
  // NaN compares false with both ends of the range, so a plain clamp can let it through. It must
  // count as the start of the path.
  ExpectNear(line.EvaluatePosition(std::nanf("")), Vec3(0, 0, 0), 1e-6f);
}

TEST(SplineTest, NearestFractionProjectsOntoThePath) {
  const Spline s({Vec3(0, 0, 0), Vec3(10, 0, 0), Vec3(10, 0, 10)}, false, SplineKind::kLinear);
  // The path is 20 long. This point projects to (5, 0, 0), giving 5 / 20, and the next to (10, 0,
  // 5), giving 15 / 20. The last two lie beyond the ends and give 0 and 1.
  EXPECT_NEAR(s.NearestFraction(Vec3(5, 3, -2)), 0.25f, 1e-4f);
  EXPECT_NEAR(s.NearestFraction(Vec3(12, 0, 5)), 0.75f, 1e-4f);
  EXPECT_NEAR(s.NearestFraction(Vec3(-4, 0, 0)), 0.0f, 1e-6f);
  EXPECT_NEAR(s.NearestFraction(Vec3(10, 0, 30)), 1.0f, 1e-6f);
}

TEST(SplineTest, EditingRebuildsTheMeasure) {
  Spline s({Vec3(0, 0, 0), Vec3(2, 0, 0)}, false, SplineKind::kLinear);
  s.AddKnot(Vec3(2, 0, 3));
  EXPECT_NEAR(s.Length(), 5.0f, 1e-5f);
  s.SetClosed(true);
  // The closing side runs from (2, 0, 3) back to the origin, so it adds the square root of 4 + 9.
  EXPECT_NEAR(s.Length(), 5.0f + std::sqrt(13.0f), 1e-4f);
  s.SetKnots({Vec3(0, 0, 0), Vec3(0, 1, 0)});
  s.SetClosed(false);
  EXPECT_NEAR(s.Length(), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
