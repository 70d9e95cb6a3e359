/*
 * Evaluates a gradient by running one key search over the colour keys and again over the alpha
 * keys, then joining the results. The search reads the first and last key, so Evaluate() skips it
 * for an empty list.
 */
#include "core/ez_tween/gradient.h"

#include <algorithm>
#include <cmath>

namespace core::ez_tween {

namespace {

// The value of ascending keys at `t`, read through `value` and `time`.
template <class Key, class Value, class Time, class Lerp>
auto Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value value, Time time,
            Lerp lerp) {
  if (t <= time(keys.front())) return value(keys.front());
  // Stops at the first key at or after t. With keys at 0.2 and 0.6 and t = 0.3, Blend gets k = 0.1
  // / 0.4 = 0.25, while Fixed takes the key at 0.6. Two keys at one time make a hard jump: the
  // first holds at that time, the second just after it.
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const Key& b = keys[i];
    if (t > time(b)) continue;
    if (mode == GradientMode::Fixed) return value(b);
    const Key& a = keys[i - 1];
    const float span = time(b) - time(a);
    const float k = span > 0.0f ? (t - time(a)) / span : 1.0f;
    return lerp(value(a), value(b), k);
  }
  return value(keys.back());
}

}  // namespace

engine::Color Gradient::Evaluate(float t) const {
  // std::clamp would hand NaN back unchanged, so it is tested first.
  const float at = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
  engine::Color color = engine::kColorWhite;
  if (!colorKeys.empty()) {
    color = Sample(
        colorKeys, at, mode, [](const GradientColorKey& k) { return k.color; },
        [](const GradientColorKey& k) { return k.time; },
        [](const engine::Color& a, const engine::Color& b, float k) {
          return engine::Lerp(a, b, k);
        });
  }
  float alpha = 1.0f;
  if (!alphaKeys.empty()) {
    alpha = Sample(
        alphaKeys, at, mode, [](const GradientAlphaKey& k) { return k.alpha; },
        [](const GradientAlphaKey& k) { return k.time; },
        [](float a, float b, float k) { return a + (b - a) * k; });
  }
  return color.WithAlpha(alpha);
}

}  // namespace core::ez_tween
