#pragma once

#include "engine/math/color.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/pointer_handlers.h"

namespace core::mvvm::view_models::unity_image {

// The shared feel of the click bindings: a press darkens the graphic through its canvas
// renderer, the release lights it again, and a click calls OnClick. TBinding is the
// binding base that holds what the click acts on.
template <class TBinding>
class AImageClick : public TBinding,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerClickHandler {
 public:
  static constexpr engine::Color kPressedTint{0.5f, 0.5f, 0.5f, 1.0f};
  static constexpr engine::Color kReleasedTint = engine::kColorWhite;

  void OnPointerDown(const engine::PointerEventData& /*event*/) override { Tint(kPressedTint); }
  void OnPointerUp(const engine::PointerEventData& /*event*/) override { Tint(kReleasedTint); }
  void OnPointerClick(const engine::PointerEventData& /*event*/) override { OnClick(); }

 protected:
  virtual void OnClick() = 0;

 private:
  void Tint(const engine::Color& color) {
    this->template ResolveComponent<engine::CanvasRenderer>(true)->SetColor(color);
  }
};

}  // namespace core::mvvm::view_models::unity_image
