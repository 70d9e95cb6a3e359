#pragma once

#include "core/ez_tween/animation_curve.h"
#include "core/ez_tween/tweening/tween_slot.h"
#include "core/mvvm/a_binding.h"
#include "engine/math/vec.h"
#include "engine/objects/tracked.h"
#include "engine/ui/rect_transform.h"

namespace core::mvvm::view_models::unity_canvas {

// Slides, scales and fades a window in when the bound flag is set and out when it is
// cleared. The canvas takes no input while the window moves or is hidden; the first value
// is shown at once, without animating.
class BindCanvasTranslate : public ABindingData<bool> {
 public:
  // Configuration.
  float duration = 0.3f;
  engine::Vec2 offPos{0.0f, 0.0f};
  engine::Vec2 offScale{1.0f, 1.0f};
  ez_tween::AnimationCurve curve = ez_tween::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  // The moving rectangle; the object's first child when unset.
  engine::Handle<engine::RectTransform> _window;

  const ez_tween::tweening::TweenSlot& Tweens() const { return tween_; }

 protected:
  void OnValue(const bool& value) override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  engine::RectTransform* Window();
  // Switches the canvas, its group and its raycaster (if any) on or off together.
  void SetCanvasEnabled(bool enabled);

  ez_tween::tweening::TweenSlot tween_;
};

}  // namespace core::mvvm::view_models::unity_canvas
