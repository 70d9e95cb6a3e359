#pragma once

#include <utility>
#include <vector>

namespace core::ez_tween {

// One key of an animation curve: a value at a time, with the slopes on either side.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

// A curve designers draw in scene data: keys joined by cubic Hermite segments, flat
// before the first key and after the last. An infinite tangent holds a key's value until
// the next key. No keys: 0 everywhere.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keyframes) : keys(std::move(keyframes)) {}

  static AnimationCurve Constant(float value);
  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);

  float Evaluate(float t) const;

  // Configuration: in ascending time.
  std::vector<Keyframe> keys;
};

}  // namespace core::ez_tween
