#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/content/type_registry.h"
#include "engine/objects/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {
// A screen-space root canvas covers the whole canvas area, whatever its own settings.
bool IsScreenRoot(const GameObject& object) {
  const Canvas* canvas = object.GetComponent<Canvas>();
  return canvas != nullptr && canvas->IsRootCanvas() &&
         canvas->GetRenderMode() != RenderMode::kWorldSpace;
}

Vec2 CanvasAreaOf(const GameObject& object) {
  const Canvas* canvas = object.GetComponentInParent<Canvas>();
  return canvas != nullptr ? canvas->CanvasSize() : Vec2(0.0f);
}
}  // namespace

const RectTransform* RectTransform::ParentRect() const {
  const GameObject* parent = Owner().Parent();
  return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::ParentSize() const {
  if (const RectTransform* parent = ParentRect()) return parent->LocalRect().Size();
  return CanvasAreaOf(Owner());
}

Rect RectTransform::LocalRect() const {
  if (IsScreenRoot(Owner())) {
    const Vec2 area = CanvasAreaOf(Owner());
    return Rect{-area.x * 0.5f, -area.y * 0.5f, area.x, area.y};
  }
  const Vec2 size = ParentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
  return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::LocalPosition() const {
  if (IsScreenRoot(Owner())) return Vec2(0.0f);
  Vec2 parentMin;
  Vec2 parentSize;
  if (const RectTransform* parent = ParentRect()) {
    const Rect r = parent->LocalRect();
    parentMin = r.Min();
    parentSize = r.Size();
  } else {
    // Without a parent element the canvas area stands in, pivot at its centre.
    parentSize = CanvasAreaOf(Owner());
    parentMin = -parentSize * 0.5f;
  }
  const Vec2 anchorPoint = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return parentMin + parentSize * anchorPoint + anchoredPosition_;
}

void RectTransform::CanvasPivot(Vec2& pivot, Vec2& scale) const {
  if (IsScreenRoot(Owner())) {
    pivot = CanvasAreaOf(Owner()) * 0.5f;
    scale = Vec2(1.0f);
    return;
  }
  Vec2 parentPivot = CanvasAreaOf(Owner()) * 0.5f;
  Vec2 parentScale(1.0f);
  if (const RectTransform* parent = ParentRect()) parent->CanvasPivot(parentPivot, parentScale);
  pivot = parentPivot + parentScale * LocalPosition();
  const Vec3& local = Owner().Tf().LocalScale();
  scale = parentScale * Vec2(local.x, local.y);
}

Rect RectTransform::CanvasRect() const {
  Vec2 pivot;
  Vec2 scale;
  CanvasPivot(pivot, scale);
  const Rect local = LocalRect();
  const Vec2 a = pivot + local.Min() * scale;
  const Vec2 b = pivot + local.Max() * scale;
  const Vec2 lo = glm::min(a, b);
  const Vec2 hi = glm::max(a, b);
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect RectTransform::ScreenRect() const {
  const Canvas* canvas = Owner().GetComponentInParent<Canvas>();
  const float k = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
  const Rect r = CanvasRect();
  return Rect{r.x * k, r.y * k, r.width * k, r.height * k};
}

Vec2 RectTransform::CanvasPivotPoint() const {
  Vec2 pivot;
  Vec2 scale;
  CanvasPivot(pivot, scale);
  return pivot;
}

void RectTransform::SetCanvasPosition(const Vec2& point) {
  if (IsScreenRoot(Owner())) return;
  Vec2 pivot;
  Vec2 scale;
  CanvasPivot(pivot, scale);
  Vec2 parentPivot;
  Vec2 parentScale(1.0f);
  if (const RectTransform* parent = ParentRect()) parent->CanvasPivot(parentPivot, parentScale);
  // A parent squashed to nothing leaves no position that would reach the point.
  if (parentScale.x == 0.0f || parentScale.y == 0.0f) return;
  anchoredPosition_ += (point - pivot) / parentScale;
}

void RectTransform::RegisterType(TypeRegistry& registry) {
  registry.Component<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("pivot", &RectTransform::pivot_)
      .Field("anchoredPosition", &RectTransform::anchoredPosition_)
      .Field("sizeDelta", &RectTransform::sizeDelta_);
}

}  // namespace engine
