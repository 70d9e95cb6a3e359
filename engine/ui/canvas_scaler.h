#pragma once

#include <cstdint>
#include <optional>

#include "engine/math/vec.h"
#include "engine/objects/component.h"

namespace engine {

class Canvas;
class Screen;
class TypeRegistry;

// Keeps the scale factor of the canvas on its object in step with the screen: a fixed
// factor, or one that fits a layout made for a reference resolution.
class CanvasScaler final : public Component {
 public:
  enum class ScaleMode { kConstantPixelSize, kScaleWithScreenSize };
  enum class ScreenMatchMode { kMatchWidthOrHeight, kExpand, kShrink };

  ScaleMode UiScaleMode() const { return scaleMode_; }
  void SetUiScaleMode(ScaleMode mode) { scaleMode_ = mode; }
  float ConstantScaleFactor() const { return scaleFactor_; }
  void SetConstantScaleFactor(float factor) { scaleFactor_ = factor; }
  const Vec2& ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(const Vec2& resolution) { referenceResolution_ = resolution; }
  ScreenMatchMode GetScreenMatchMode() const { return matchMode_; }
  void SetScreenMatchMode(ScreenMatchMode mode) { matchMode_ = mode; }
  // 0 fits the width, 1 the height, between them a blend on a logarithmic scale.
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match) { match_ = match; }

  // The factor for a screen of that many pixels; nothing when the settings cannot give
  // one (a reference or screen size that is not positive).
  std::optional<float> ComputeScaleFactor(float screenWidth, float screenHeight) const;
  // Gives the factor for the current screen to the root canvas on this object.
  void Apply();

  static void RegisterType(TypeRegistry& registry);

 protected:
  void OnEnable() override { Apply(); }
  void OnUpdate() override { Apply(); }

 private:
  ScaleMode scaleMode_ = ScaleMode::kConstantPixelSize;
  float scaleFactor_ = 1.0f;
  Vec2 referenceResolution_{800.0f, 600.0f};
  ScreenMatchMode matchMode_ = ScreenMatchMode::kMatchWidthOrHeight;
  float match_ = 0.0f;
  bool warned_ = false;

  // What the last factor was computed from: the screen and the settings rarely change, and
  // the scaler applies itself every frame.
  struct Inputs {
    Vec2 screen{0.0f};
    ScaleMode scaleMode = ScaleMode::kConstantPixelSize;
    float scaleFactor = 0.0f;
    Vec2 referenceResolution{0.0f};
    ScreenMatchMode matchMode = ScreenMatchMode::kMatchWidthOrHeight;
    float match = 0.0f;
    bool operator==(const Inputs&) const = default;
  };
  std::optional<Inputs> computedFrom_;
  std::optional<float> computed_;
  // The canvas on this object and whether it is a root one, found again only after the
  // hierarchy changed: every scaler applies itself every frame.
  Canvas* canvas_ = nullptr;
  bool rootCanvas_ = false;
  std::optional<std::uint64_t> canvasFoundAt_;
};

}  // namespace engine
