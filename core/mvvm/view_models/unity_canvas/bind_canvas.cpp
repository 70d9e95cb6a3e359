/*
 * Switches a canvas and its companion components to the bound flag.
 */
#include "core/mvvm/view_models/unity_canvas/bind_canvas.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"

namespace core::mvvm::view_models::unity_canvas {

void BindCanvas::OnValue(const bool& value) {
  auto* canvas = ResolveComponent<engine::Canvas>(true);
  // The canvas alone is compared: when it already matches, the group, scaler and raycaster keep
  // whatever state they have.
  if (canvas->Enabled() == value) return;
  canvas->SetEnabled(value);
  ResolveComponent<engine::CanvasGroup>(true)->SetEnabled(value);
  ResolveComponent<engine::CanvasScaler>(true)->SetEnabled(value);
  if (auto* raycaster = ResolveComponent<engine::GraphicRaycaster>(false)) {
    raycaster->SetEnabled(value);
  }
}

}  // namespace core::mvvm::view_models::unity_canvas
