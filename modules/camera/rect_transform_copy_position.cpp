#include "modules/camera/rect_transform_copy_position.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"

namespace modules::camera {

namespace {

// Where the element's pivot lies on the screen, in pixels.
engine::Vec2 ScreenPivot(const engine::RectTransform& rect) {
  const engine::Rect r = rect.ScreenRect();
  return r.Min() + r.Size() * rect.Pivot();
}

}  // namespace

void RectTransformCopyPosition::OnCreate() {
  _rectTransform =
      engine::Handle<engine::RectTransform>(Owner().GetComponent<engine::RectTransform>());
}

void RectTransformCopyPosition::OnLateUpdate() {
  engine::GameObject* to = _to.Get();
  if (to == nullptr) return;
  engine::RectTransform* own = _rectTransform.Get();
  const engine::RectTransform* target = to->GetComponent<engine::RectTransform>();
  if (own == nullptr || target == nullptr) {
    // Outside the interface both are plain scene objects.
    Tf().SetPosition(to->Tf().Position());
    return;
  }
  // Through screen pixels, so that elements of canvases with other scale factors line up.
  const engine::Canvas* canvas = Owner().GetComponentInParent<engine::Canvas>();
  const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
  if (scale <= 0.0f) return;
  own->SetCanvasPosition(ScreenPivot(*target) / scale);
}

}  // namespace modules::camera
