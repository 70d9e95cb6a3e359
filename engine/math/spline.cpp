/*
 * Evaluates a path through knots by fraction of its length. Each change to the knots, the closed
 * flag or the kind ends in Rebuild, which walks the curve and records the running distance at each
 * sample. Position and tangent queries turn a fraction into a distance, look up the curve
 * parameter in that table and evaluate the segment there. A path without length is answered before
 * the table is read, since the table may then be empty.
 */
#include "engine/math/spline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/math/math_util.h"

namespace engine {

namespace {
// Samples per curved segment for the arc-length table; straight segments need one.
constexpr int kCurveSamples = 64;
}  // namespace

Spline::Spline(std::vector<Vec3> knots, bool closed, SplineKind kind)
    : knots_(std::move(knots)), closed_(closed), kind_(kind) {
  Rebuild();
}

void Spline::SetKnots(std::vector<Vec3> knots) {
  knots_ = std::move(knots);
  Rebuild();
}

void Spline::AddKnot(const Vec3& knot) {
  knots_.push_back(knot);
  Rebuild();
}

void Spline::SetClosed(bool closed) {
  closed_ = closed;
  Rebuild();
}

void Spline::SetKind(SplineKind kind) {
  kind_ = kind;
  Rebuild();
}

// A closed path has one more segment, from the last knot back to the first; two closed knots make
// a way out and a way back.
std::size_t Spline::SegmentCount() const {
  const std::size_t n = knots_.size();
  if (n < 2) return 0;
  return closed_ ? n : n - 1;
}

// Accepts indices outside the knots, since a segment also needs the knot before and after it. An
// open path needs at least two knots here. The double modulo handles negative indices: with four
// knots, -1 becomes (-1 + 4) % 4 = 3.
Vec3 Spline::Knot(long index) const {
  const long n = static_cast<long>(knots_.size());
  if (closed_) return knots_[static_cast<std::size_t>(((index % n) + n) % n)];
  // Beyond an open end the curve continues straight, so it ends pointing along its last leg.
  if (index < 0) return 2.0f * knots_[0] - knots_[1];
  if (index >= n)
    return 2.0f * knots_[static_cast<std::size_t>(n - 1)] - knots_[static_cast<std::size_t>(n - 2)];
  return knots_[static_cast<std::size_t>(index)];
}

Spline::Segment Spline::SegmentAt(float s) const {
  const long segments = static_cast<long>(SegmentCount());
  // The end of the path belongs to the last segment: with three segments, s = 3 gives seg 2 and u
  // = 1 instead of a fourth segment.
  const long seg = std::clamp(static_cast<long>(std::floor(s)), 0L, segments - 1);
  Segment out;
  out.u = std::clamp(s - static_cast<float>(seg), 0.0f, 1.0f);
  out.p1 = Knot(seg);
  out.p2 = Knot(seg + 1);
  if (kind_ == SplineKind::kLinear) {
    out.m1 = out.p2 - out.p1;
    out.m2 = out.m1;
    return out;
  }
  const Vec3 p0 = Knot(seg - 1);
  const Vec3 p3 = Knot(seg + 2);
  // Centripetal spacing: knots far apart next to knots close together give no loops or
  // cusps, which the evenly spaced form makes.
  auto spacing = [](const Vec3& a, const Vec3& b) { return std::sqrt(glm::length(b - a)); };
  const float t12 = spacing(out.p1, out.p2);
  // The tangents are still zero here, so the segment evaluates to its one point and t12 is never
  // used as a divisor.
  if (t12 < 1e-6f) return out;  // a knot repeated in place: the segment is a point
  float t01 = spacing(p0, out.p1);
  float t23 = spacing(out.p2, p3);
  // A neighbour lying on the segment's end would make a zero divisor below, so this segment's own
  // spacing stands in.
  if (t01 < 1e-6f) t01 = t12;
  if (t23 < 1e-6f) t23 = t12;
  // Tangents for unevenly spaced knots, per unit of spacing; multiplying by t12 turns them into
  // tangents per unit of u, which the Hermite form expects. With equal spacings m1 * t12 comes to
  // (p2 - p0) / 2, the ordinary Catmull-Rom tangent.
  const Vec3 m1 = (out.p1 - p0) / t01 - (out.p2 - p0) / (t01 + t12) + (out.p2 - out.p1) / t12;
  const Vec3 m2 = (out.p2 - out.p1) / t12 - (p3 - out.p1) / (t12 + t23) + (p3 - out.p2) / t23;
  out.m1 = m1 * t12;
  out.m2 = m2 * t12;
  return out;
}

Vec3 Spline::PointAt(float s) const {
  const Segment g = SegmentAt(s);
  if (kind_ == SplineKind::kLinear) return g.p1 + (g.p2 - g.p1) * g.u;
  const float u = g.u;
  const float u2 = u * u;
  const float u3 = u2 * u;
  // At u = 0 only p1 has weight and at u = 1 only p2, so the curve passes through its knots and
  // segments meet.
  return (2.0f * u3 - 3.0f * u2 + 1.0f) * g.p1 + (u3 - 2.0f * u2 + u) * g.m1 +
         (3.0f * u2 - 2.0f * u3) * g.p2 + (u3 - u2) * g.m2;
}

// The derivative is per unit of u, not of length, so its size varies along the path;
// EvaluateTangent uses only its direction.
Vec3 Spline::DerivativeAt(float s) const {
  const Segment g = SegmentAt(s);
  if (kind_ == SplineKind::kLinear) return g.p2 - g.p1;
  const float u = g.u;
  const float u2 = u * u;
  return (6.0f * u2 - 6.0f * u) * g.p1 + (3.0f * u2 - 4.0f * u + 1.0f) * g.m1 +
         (6.0f * u - 6.0f * u2) * g.p2 + (3.0f * u2 - 2.0f * u) * g.m2;
}

// Must run after any change to knots_, closed_ or kind_. PointAt reads only those, so it can be
// used while the table is still being filled.
void Spline::Rebuild() {
  sampleParams_.clear();
  sampleDistances_.clear();
  samplePoints_.clear();
  length_ = 0.0f;
  const std::size_t segments = SegmentCount();
  if (segments == 0) return;
  // On a straight leg distance grows evenly with u, so interpolating between its two ends is
  // already exact.
  const int perSegment = kind_ == SplineKind::kLinear ? 1 : kCurveSamples;
  const std::size_t count = segments * static_cast<std::size_t>(perSegment) + 1;
  sampleParams_.reserve(count);
  sampleDistances_.reserve(count);
  samplePoints_.reserve(count);
  Vec3 previous = PointAt(0.0f);
  sampleParams_.push_back(0.0f);
  sampleDistances_.push_back(0.0f);
  samplePoints_.push_back(previous);
  for (std::size_t seg = 0; seg < segments; ++seg) {
    for (int k = 1; k <= perSegment; ++k) {
      const float s =
          static_cast<float>(seg) + static_cast<float>(k) / static_cast<float>(perSegment);
      const Vec3 p = PointAt(s);
      length_ += glm::length(p - previous);
      sampleParams_.push_back(s);
      sampleDistances_.push_back(length_);
      samplePoints_.push_back(p);
      previous = p;
    }
  }
}

// Finds the first sample at or beyond the wanted distance and interpolates from the one before.
// With distances 0, 2, 6 at parameters 0, 1, 2, fraction 0.5 asks for distance 3, so k = 0.25 and
// the result is 1.25. The table must not be empty.
float Spline::ParameterAt(float fraction) const {
  const float target = Clamp01(fraction) * length_;
  auto it = std::lower_bound(sampleDistances_.begin(), sampleDistances_.end(), target);
  if (it == sampleDistances_.begin()) return sampleParams_.front();
  if (it == sampleDistances_.end()) return sampleParams_.back();
  const std::size_t hi = static_cast<std::size_t>(it - sampleDistances_.begin());
  const std::size_t lo = hi - 1;
  const float span = sampleDistances_[hi] - sampleDistances_[lo];
  const float k = span > 0.0f ? (target - sampleDistances_[lo]) / span : 0.0f;
  return LerpUnclamped(sampleParams_[lo], sampleParams_[hi], k);
}

Vec3 Spline::EvaluatePosition(float fraction) const {
  if (knots_.empty()) return kVec3Zero;
  if (knots_.size() == 1 || length_ <= 0.0f) return knots_.front();
  // Clamp01 lets NaN through, as both of its comparisons are false.
  if (std::isnan(fraction)) fraction = 0.0f;
  return PointAt(ParameterAt(fraction));
}

Vec3 Spline::EvaluateTangent(float fraction) const {
  if (length_ <= 0.0f) return kVec3Zero;
  if (std::isnan(fraction)) fraction = 0.0f;
  const Vec3 d = DerivativeAt(ParameterAt(fraction));
  const float len = glm::length(d);
  if (len > 1e-6f) return d / len;
  // A knot repeated in place has no derivative there: use the way the path goes on.
  const float step = 1e-3f;
  const float f = Clamp01(fraction);
  // At either end of the path one of the two points stays at the end itself, so the chord becomes
  // one-sided.
  const Vec3 ahead = EvaluatePosition(std::min(1.0f, f + step));
  const Vec3 behind = EvaluatePosition(std::max(0.0f, f - step));
  const Vec3 chord = ahead - behind;
  const float chordLen = glm::length(chord);
  return chordLen > 0.0f ? chord / chordLen : kVec3Zero;
}

// Measures against the straight chords between samples, so the answer on a curved path is
// approximate. Each call visits the whole table. On a tie the earlier place wins.
float Spline::NearestFraction(const Vec3& point) const {
  if (length_ <= 0.0f) return 0.0f;
  float bestDistance = 0.0f;
  float bestSqr = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i + 1 < samplePoints_.size(); ++i) {
    const Vec3 a = samplePoints_[i];
    const Vec3 ab = samplePoints_[i + 1] - a;
    const float abSqr = glm::dot(ab, ab);
    const float k = abSqr > 0.0f ? Clamp01(glm::dot(point - a, ab) / abSqr) : 0.0f;
    const Vec3 d = point - (a + ab * k);
    const float sqr = glm::dot(d, d);
    if (sqr < bestSqr) {
      bestSqr = sqr;
      // k is a share of the chord, so it also interpolates the distance recorded at the chord's
      // two ends.
      bestDistance = LerpUnclamped(sampleDistances_[i], sampleDistances_[i + 1], k);
    }
  }
  return Clamp01(bestDistance / length_);
}

}  // namespace engine
