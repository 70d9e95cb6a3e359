#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/vec.h"

namespace engine {

constexpr float Clamp01(float t) {
  return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

constexpr float LerpUnclamped(float from, float to, float t) {
  return from + (to - from) * t;
}
constexpr float Lerp(float from, float to, float t) {
  return LerpUnclamped(from, to, Clamp01(t));
}
inline Vec3 LerpUnclamped(const Vec3& from, const Vec3& to, float t) {
  return from + (to - from) * t;
}
inline Vec3 Lerp(const Vec3& from, const Vec3& to, float t) {
  return LerpUnclamped(from, to, Clamp01(t));
}

// Where `value` lies between `from` and `to`, clamped to [0, 1]; 0 when the ends are equal.
constexpr float InverseLerp(float from, float to, float value) {
  return from == to ? 0.0f : Clamp01((value - from) / (to - from));
}

// Steps from `current` toward `target` by at most `maxDelta`, never past it.
constexpr float MoveTowards(float current, float target, float maxDelta) {
  const float diff = target - current;
  const float dist = diff < 0.0f ? -diff : diff;
  if (dist <= maxDelta) return target;
  return current + (diff < 0.0f ? -maxDelta : maxDelta);
}
inline Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  const Vec3 diff = target - current;
  const float dist = glm::length(diff);
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + diff / dist * maxDelta;
}

// Equal within a few units of float precision, relative to the size of the values.
inline bool Approximately(float a, float b) {
  const float scale = std::max(std::abs(a), std::abs(b));
  return std::abs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::epsilon() * 8.0f);
}

// `t` wrapped into [0, length): also for negative `t`.
inline float Repeat(float t, float length) {
  if (length <= 0.0f) return 0.0f;
  return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// `t` bouncing between 0 and `length`.
inline float PingPong(float t, float length) {
  if (length <= 0.0f) return 0.0f;
  const float r = Repeat(t, length * 2.0f);
  return length - std::abs(r - length);
}

// The shortest signed turn in degrees from `current` to `target`, in (-180, 180].
inline float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

// A critically damped spring toward `target` that takes about `smoothTime` seconds;
// `velocity` carries the spring's state between calls.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float deltaTime, float maxSpeed = std::numeric_limits<float>::infinity()) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float maxChange = maxSpeed * smoothTime;
  const float change = std::clamp(current - target, -maxChange, maxChange);
  const float clampedTarget = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float result = clampedTarget + (change + temp) * decay;
  // Never overshoot the original target.
  if ((target - current > 0.0f) == (result > target)) {
    result = target;
    velocity = deltaTime > 0.0f ? (result - target) / deltaTime : 0.0f;
  }
  return result;
}

// Rotations: spherical interpolation along the shorter arc (`t` clamped), and the
// normalised linear form that the camera uses unclamped.
inline Quat Slerp(const Quat& from, const Quat& to, float t) {
  return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}
inline Quat NlerpUnclamped(const Quat& from, const Quat& to, float t) {
  const Quat target = glm::dot(from, to) < 0.0f ? -to : to;
  const Quat mixed = from * (1.0f - t) + target * t;
  const float len = glm::length(mixed);
  return len > 1e-8f ? mixed / len : to;
}
inline Quat Nlerp(const Quat& from, const Quat& to, float t) {
  return NlerpUnclamped(from, to, Clamp01(t));
}

}  // namespace engine
