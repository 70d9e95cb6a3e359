/*
 * Evaluates a keyed curve by finding the segment around the time and blending its end values and
 * scaled tangents as a cubic Hermite.
 */
#include "core/ez_tween/animation_curve.h"

#include <cmath>

namespace core::ez_tween {

AnimationCurve AnimationCurve::Constant(float value) {
  return AnimationCurve({Keyframe{0.0f, value, 0.0f, 0.0f}, Keyframe{1.0f, value, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}});
}

float AnimationCurve::Evaluate(float t) const {
  if (keys.empty()) return 0.0f;
  if (!(t > keys.front().time)) return keys.front().value;  // NaN lands here too
  if (t >= keys.back().time) return keys.back().value;
  // At least two keys remain here, since a single key has already returned above.
  std::size_t next = 1;
  while (next < keys.size() - 1 && keys[next].time <= t) ++next;
  const Keyframe& a = keys[next - 1];
  const Keyframe& b = keys[next];
  const float span = b.time - a.time;
  if (!(span > 0.0f)) return b.value;  // keys out of order or at the same time
  // Slopes are per unit of time while s runs from 0 to 1, so slope 2 over a 0.5 span becomes 1.
  const float m0 = a.outTangent * span;
  const float m1 = b.inTangent * span;
  // Tested before blending, as infinity times a zero weight would give NaN.
  if (!std::isfinite(m0) || !std::isfinite(m1)) return a.value;
  const float s = (t - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  return (2.0f * s3 - 3.0f * s2 + 1.0f) * a.value + (s3 - 2.0f * s2 + s) * m0 +
         (-2.0f * s3 + 3.0f * s2) * b.value + (s3 - s2) * m1;
}

}  // namespace core::ez_tween
