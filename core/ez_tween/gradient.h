#pragma once

#include <utility>
#include <vector>

#include "engine/math/color.h"

namespace core::ez_tween {

struct GradientColorKey {
  engine::Color color = engine::kColorWhite;
  float time = 0.0f;
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;
};

enum class GradientMode { Blend = 0, Fixed = 1 };

// A colour over 0..1 that designers draw in scene data: colour keys and alpha keys,
// each set in ascending time and evaluated on its own. Blend interpolates between the
// keys around a time; Fixed holds the colour of the next key at or after it. Before the
// first key and after the last the end keys hold. No colour keys: white; no alpha keys:
// opaque.
class Gradient {
 public:
  Gradient() = default;
  Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas)
      : colorKeys(std::move(colors)), alphaKeys(std::move(alphas)) {}

  // `t` is clamped to [0, 1]; NaN reads as 0.
  engine::Color Evaluate(float t) const;

  // Configuration.
  std::vector<GradientColorKey> colorKeys;
  std::vector<GradientAlphaKey> alphaKeys;
  GradientMode mode = GradientMode::Blend;
};

}  // namespace core::ez_tween
