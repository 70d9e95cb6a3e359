#pragma once

#include "engine/math/math_util.h"

namespace core::ez_tween {

// The easing curves of the tween engine, as functions of a progress t in [0, 1]. The
// in-out forms blend the in curve into the out curve by t; the out-in forms blend by
// t - 1, which the clamped blend turns into the plain in curve.
class EZCurve {
 public:
  EZCurve() = delete;

  static constexpr float B1 = 1.70158f;
  static constexpr float B2 = 2.70158f;

  static constexpr float QuadIn(float t) { return t * t; }
  static constexpr float QuadOut(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u;
  }
  static constexpr float QuadInOut(float t) { return engine::Lerp(QuadIn(t), QuadOut(t), t); }
  static constexpr float QuadOutIn(float t) {
    return engine::Lerp(QuadIn(t), QuadOut(t), t - 1.0f);
  }

  static constexpr float QuintIn(float t) { return t * t * t * t * t; }
  static constexpr float QuintOut(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u * u * u * u;
  }
  static constexpr float QuintInOut(float t) { return engine::Lerp(QuintIn(t), QuintOut(t), t); }
  static constexpr float QuintOutIn(float t) {
    return engine::Lerp(QuintIn(t), QuintOut(t), t - 1.0f);
  }

  // Pulls back a little before it starts.
  static constexpr float BackIn(float t) { return B2 * t * t * t - B1 * t * t; }
  // Overshoots to about 1.1 near t = 0.58 before it settles at 1.
  static constexpr float BackOut(float t) {
    const float u = 1.0f - t;
    return B1 * u * u - B2 * u * u * u + 1.0f;
  }
  static constexpr float BackInOut(float t) { return engine::Lerp(BackIn(t), BackOut(t), t); }
  static constexpr float BackOutIn(float t) {
    return engine::Lerp(BackIn(t), BackOut(t), t - 1.0f);
  }

  // 0 at both ends, 0.25 in the middle.
  static constexpr float Bounce(float t) { return t * (1.0f - t); }
};

}  // namespace core::ez_tween
