#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

// Catmull-Rom: a smooth curve through every knot (centripetal, so it never loops between
// unevenly spaced knots). Linear: straight legs from knot to knot.
enum class SplineKind { kCatmullRom, kLinear };

// A path through knots, open or closed, evaluated by a fraction of its length: equal
// steps of the fraction are equal distances along the path, so anything moved along it
// at a constant rate moves at an even speed. Fractions are clamped to [0, 1].
class Spline {
 public:
  Spline() = default;
  explicit Spline(std::vector<Vec3> knots, bool closed = false,
                  SplineKind kind = SplineKind::kCatmullRom);

  const std::vector<Vec3>& Knots() const { return knots_; }
  std::size_t KnotCount() const { return knots_.size(); }
  bool Closed() const { return closed_; }
  SplineKind Kind() const { return kind_; }

  void SetKnots(std::vector<Vec3> knots);
  void AddKnot(const Vec3& knot);
  void SetClosed(bool closed);
  void SetKind(SplineKind kind);

  // Length along the curve; 0 with fewer than two distinct knots.
  float Length() const { return length_; }

  // The point at `fraction` of the length. No knots: the origin; one knot: that knot.
  Vec3 EvaluatePosition(float fraction) const;
  // The unit direction of travel at `fraction`; zero when the path has no length.
  Vec3 EvaluateTangent(float fraction) const;
  // The fraction of the point on the path nearest to `point` (0 for an empty path).
  float NearestFraction(const Vec3& point) const;

 private:
  // One piece of the curve in Hermite form: ends, their tangents and the local parameter.
  struct Segment {
    Vec3 p1{0.0f};
    Vec3 p2{0.0f};
    Vec3 m1{0.0f};
    Vec3 m2{0.0f};
    float u = 0.0f;
  };

  std::size_t SegmentCount() const;
  Segment SegmentAt(float s) const;
  Vec3 Knot(long index) const;
  Vec3 PointAt(float s) const;  // s: segment index + local parameter
  Vec3 DerivativeAt(float s) const;
  float ParameterAt(float fraction) const;
  void Rebuild();

  std::vector<Vec3> knots_;
  bool closed_ = false;
  SplineKind kind_ = SplineKind::kCatmullRom;

  // Arc-length table: curve parameters and the distance from the start at each sample.
  std::vector<float> sampleParams_;
  std::vector<float> sampleDistances_;
  std::vector<Vec3> samplePoints_;
  float length_ = 0.0f;
};

}  // namespace engine
