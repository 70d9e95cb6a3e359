/*
 * Animates a window between its shown pose and its configured off pose. OnValue finishes the
 * running tween, turns the canvas on and its raycaster off, captures the current pose, and starts
 * a tween towards the new one. The tween's closing call passes the flag to SetCanvasEnabled, so
 * input returns only after showing, and a hidden canvas ends fully off.
 */
#include "core/mvvm/view_models/unity_canvas/bind_canvas_translate.h"

#include <algorithm>

#include "engine/objects/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic_raycaster.h"

namespace core::mvvm::view_models::unity_canvas {

engine::RectTransform* BindCanvasTranslate::Window() {
  if (engine::RectTransform* window = _window.Get()) return window;
  // An assigned window that has since been destroyed is not replaced by the first child; without a
  // window only the fade runs.
  if (_window.Assigned() || Owner().ChildCount() == 0) return nullptr;
  engine::GameObject& first = Owner().Child(0);
  auto* window = first.GetComponent<engine::RectTransform>();
  if (window == nullptr) window = &first.AddComponent<engine::RectTransform>();
  _window = engine::Handle<engine::RectTransform>(window);
  return window;
}

void BindCanvasTranslate::SetCanvasEnabled(bool enabled) {
  ResolveComponent<engine::Canvas>(true)->SetEnabled(enabled);
  ResolveComponent<engine::CanvasGroup>(true)->SetEnabled(enabled);
  if (auto* raycaster = ResolveComponent<engine::GraphicRaycaster>(false)) {
    raycaster->SetEnabled(enabled);
  }
}

void BindCanvasTranslate::OnValue(const bool& value) {
  // The running transition ends first: its last step switches the canvas, and the new
  // one must start from where the old one would have left the window, not from a pose
  // the old one is about to overwrite.
  tween_.Forward();

  // Needed for hiding as well as showing, as the transition has to be drawn either way.
  ResolveComponent<engine::Canvas>(true)->SetEnabled(true);
  auto* group = ResolveComponent<engine::CanvasGroup>(true);
  group->SetEnabled(true);
  if (auto* raycaster = ResolveComponent<engine::GraphicRaycaster>(false)) {
    raycaster->SetEnabled(false);
  }

  engine::RectTransform* window = Window();
  // The steps run after this call returns, so they hold a handle and look the window up again each
  // time.
  const engine::Handle<engine::RectTransform> windowLife(window);
  const engine::Vec2 startPos = window != nullptr ? window->AnchoredPosition() : engine::Vec2(0.0f);
  const engine::Vec2 startScale =
      window != nullptr ? engine::Vec2(window->Owner().Tf().LocalScale()) : engine::Vec2(1.0f);
  const float startAlpha = group->Alpha();
  const engine::Vec2 endPos = value ? engine::Vec2(0.0f) : offPos;
  const engine::Vec2 endScale = value ? engine::Vec2(1.0f) : offScale;
  const float endAlpha = value ? 1.0f : 0.0f;
  const engine::Handle<engine::CanvasGroup> groupLife(group);
  const engine::Handle<BindCanvasTranslate> self(this);

  tween_.Restart()
      .Tween(
          duration,
          [windowLife, groupLife, startPos, startScale, startAlpha, endPos, endScale, endAlpha,
           curve = curve](const ez_tween::EZData& data) {
            // The curve may leave [0, 1]. At k = 1.1 the position and scale overshoot by a tenth
            // of the way, while the alpha stops at its end value.
            const float k = curve.Evaluate(data.Linear);
            if (engine::RectTransform* w = windowLife.Get()) {
              w->SetAnchoredPosition(startPos + (endPos - startPos) * k);
              const engine::Vec2 scale = startScale + (endScale - startScale) * k;
              w->Owner().Tf().SetLocalScale(engine::Vec3(scale, 0.0f));
            }
            groupLife->SetAlpha(startAlpha + (endAlpha - startAlpha) * std::clamp(k, 0.0f, 1.0f));
          })
      .Call([self, value] { self->SetCanvasEnabled(value); });
}

void BindCanvasTranslate::OnStart() {
  // A window starts in its bound state without a visible transition.
  tween_.Forward();
}

void BindCanvasTranslate::OnDestroy() {
  // Stopped before the base cleanup, since the closing call uses this component.
  tween_.Stop();
  ABindingData::OnDestroy();
}

}  // namespace core::mvvm::view_models::unity_canvas
