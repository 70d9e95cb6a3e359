/*
 * Keeps a root canvas's scale factor matched to the display size and the scaler's settings. Apply
 * runs on enabling and on every update: it looks up the canvas again if the hierarchy version
 * moved, recomputes the factor if an input changed, and hands it to the canvas if it differs from
 * the one held. ComputeScaleFactor does the arithmetic alone and touches no state.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/content/type_registry.h"
#include "engine/log/log.h"
#include "engine/objects/game_object.h"
#include "engine/screen/screen.h"
#include "engine/ui/canvas.h"
#include "engine/world/world.h"

namespace engine {

std::optional<float> CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
  if (scaleMode_ == ScaleMode::kConstantPixelSize) {
    // Written as a negated comparison so that NaN is refused along with zero and negative factors.
    if (!(scaleFactor_ > 0.0f) || !std::isfinite(scaleFactor_)) return std::nullopt;
    return scaleFactor_;
  }
  if (!(screenWidth > 0.0f) || !(screenHeight > 0.0f) || !(referenceResolution_.x > 0.0f) ||
      !(referenceResolution_.y > 0.0f)) {
    return std::nullopt;
  }
  const float kx = screenWidth / referenceResolution_.x;
  const float ky = screenHeight / referenceResolution_.y;
  switch (matchMode_) {
    case ScreenMatchMode::kMatchWidthOrHeight: {
      // Blending in log space: a match of 0.5 on a screen twice as wide and as tall as
      // half of the reference gives the same factor either way round.
      const float t = std::clamp(match_, 0.0f, 1.0f);
      // With kx = 2 and ky = 0.5 a match of 0.5 gives 2^0 = 1, where a plain average would give
      // 1.25.
      return std::exp2(std::log2(kx) + (std::log2(ky) - std::log2(kx)) * t);
    }
    // For an 800x600 reference on 1600x900 the ratios are 2 and 1.5. Expand takes 1.5, so the
    // canvas is about 1067x600 units and never smaller than the reference; shrink takes 2, giving
    // 800x450, never larger than it.
    case ScreenMatchMode::kExpand:
      return std::min(kx, ky);
    case ScreenMatchMode::kShrink:
      return std::max(kx, ky);
  }
  return std::nullopt;
}

void CanvasScaler::Apply() {
  const std::uint64_t hierarchy = GetWorld().HierarchyVersion();
  if (canvasFoundAt_ != hierarchy) {
    canvas_ = Owner().GetComponent<Canvas>();
    rootCanvas_ = canvas_ != nullptr && canvas_->IsRootCanvas();
    canvasFoundAt_ = hierarchy;
  }
  Canvas* canvas = canvas_;
  // Nested and world-space canvases are left with the factor they have.
  if (canvas == nullptr || !rootCanvas_ || canvas->GetRenderMode() == RenderMode::kWorldSpace) {
    return;
  }
  const Vec2 size = canvas->RenderingSize();
  const Inputs inputs{size, scaleMode_, scaleFactor_, referenceResolution_, matchMode_, match_};
  // The optional is empty before the first call, which therefore always computes. A result of "no
  // factor" is kept like any other and not worked out again until an input changes.
  if (computedFrom_ != inputs) {
    computed_ = ComputeScaleFactor(size.x, size.y);
    computedFrom_ = inputs;
  }
  const std::optional<float> factor = computed_;
  if (!factor) {
    // The flag is never cleared, so a scaler reports this once and not on every frame. The canvas
    // keeps its previous factor meanwhile.
    if (!warned_) {
      Log::Warning(fmt::format("Canvas scaler cannot scale {}x{} pixels for reference {}x{}",
                               size.x, size.y, referenceResolution_.x, referenceResolution_.y),
                   Owner().Path());
      warned_ = true;
    }
    return;
  }
  // A root canvas holds only factors it accepted: the same one again would change nothing.
  if (canvas->OwnScaleFactor() != *factor) canvas->SetScaleFactor(*factor);
}

void CanvasScaler::RegisterType(TypeRegistry& registry) {
  registry.Enum<ScaleMode>("CanvasScaler.ScaleMode")
      .Value("ConstantPixelSize", ScaleMode::kConstantPixelSize)
      .Value("ScaleWithScreenSize", ScaleMode::kScaleWithScreenSize);
  registry.Enum<ScreenMatchMode>("CanvasScaler.ScreenMatchMode")
      .Value("MatchWidthOrHeight", ScreenMatchMode::kMatchWidthOrHeight)
      .Value("Expand", ScreenMatchMode::kExpand)
      .Value("Shrink", ScreenMatchMode::kShrink);
  registry.Component<CanvasScaler>("CanvasScaler")
      .Field("uiScaleMode", &CanvasScaler::scaleMode_)
      .Field("scaleFactor", &CanvasScaler::scaleFactor_)
      .Field("referenceResolution", &CanvasScaler::referenceResolution_)
      .Field("screenMatchMode", &CanvasScaler::matchMode_)
      .Field("matchWidthOrHeight", &CanvasScaler::match_);
}

}  // namespace engine
