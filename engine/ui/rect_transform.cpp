/*
 * Works out where an element lies by climbing to the topmost parent element and composing
 * placements on the way back down. Place does the climbing, PlaceUnder does one step, and the
 * getters pick their values out of the result. Nothing is cached, so each call walks the chain
 * again and sees changed anchors or scales at once. SetCanvasPosition runs the same sums backwards
 * to find the anchored offset.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/content/type_registry.h"
#include "engine/objects/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

// Looks at the direct parent only: an object without a rectangle in between ends the chain, and
// the canvas area stands in from there.
const RectTransform* RectTransform::ParentRect() const {
  const GameObject* parent = Owner().Parent();
  return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

RectTransform::Placement RectTransform::Place() const {
  if (const RectTransform* parent = ParentRect()) {
    const Placement above = parent->Place();
    return PlaceUnder(&above);
  }
  return PlaceUnder(nullptr);
}

RectTransform::Placement RectTransform::PlaceUnder(const Placement* parent) const {
  const GameObject& object = Owner();
  const Canvas* above = nullptr;
  if (parent != nullptr) {
    above = parent->canvas;
  } else if (const GameObject* up = object.Parent()) {
    above = up->GetComponentInParent<Canvas>();
  }
  const Canvas* own = object.GetComponent<Canvas>();
  Placement out;
  // The object's own canvas wins here, while the one above still decides whether this is a root
  // canvas.
  out.canvas = own != nullptr ? own : above;
  const auto area = [&] { return out.canvas != nullptr ? out.canvas->CanvasSize() : Vec2(0.0f); };
  // A screen-space root canvas covers the whole canvas area, whatever its own settings.
  if (own != nullptr && above == nullptr && own->GetRenderMode() != RenderMode::kWorldSpace) {
    const Vec2 size = area();
    out.local = Rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    out.position = Vec2(0.0f);
    out.pivot = size * 0.5f;
    out.scale = Vec2(1.0f);
    out.screenRoot = true;
    return out;
  }
  // Without a parent element the canvas area stands in, pivot at its centre.
  Vec2 parentMin;
  Vec2 parentSize;
  Vec2 parentPivot;
  Vec2 parentScale(1.0f);
  if (parent != nullptr) {
    parentMin = parent->local.Min();
    parentSize = parent->local.Size();
    parentPivot = parent->pivot;
    parentScale = parent->scale;
  } else {
    parentSize = area();
    parentMin = -parentSize * 0.5f;
    parentPivot = parentSize * 0.5f;
  }
  // Anchors 0 and 1 under a parent 400 wide with a size delta of -20 give 380. With equal anchors
  // the span is zero and the size delta is the whole size.
  const Vec2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
  out.local = Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  const Vec2 anchorPoint = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  out.position = parentMin + parentSize * anchorPoint + anchoredPosition_;
  // The offset is in the parent's units, so the parent's accumulated scale applies. The element's
  // own scale leaves its pivot in place and affects only its corners and children.
  out.pivot = parentPivot + parentScale * out.position;
  const Vec3& local = object.Tf().LocalScale();
  out.scale = parentScale * Vec2(local.x, local.y);
  return out;
}

Vec2 RectTransform::ParentSize() const {
  if (const RectTransform* parent = ParentRect()) return parent->LocalRect().Size();
  const Canvas* canvas = Owner().GetComponentInParent<Canvas>();
  return canvas != nullptr ? canvas->CanvasSize() : Vec2(0.0f);
}

Rect RectTransform::LocalRect() const {
  return Place().local;
}

Vec2 RectTransform::LocalPosition() const {
  return Place().position;
}

Rect RectTransform::CanvasRect() const {
  const Placement placed = Place();
  const Vec2 a = placed.pivot + placed.local.Min() * placed.scale;
  const Vec2 b = placed.pivot + placed.local.Max() * placed.scale;
  // A negative scale swaps the corners; sorting them keeps width and height from turning negative.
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
  return Place().pivot;
}

void RectTransform::SetCanvasPosition(const Vec2& point) {
  Placement above;
  const RectTransform* parent = ParentRect();
  if (parent != nullptr) above = parent->Place();
  const Placement placed = PlaceUnder(parent != nullptr ? &above : nullptr);
  if (placed.screenRoot) return;
  const Vec2 parentScale = parent != nullptr ? above.scale : Vec2(1.0f);
  // A parent squashed to nothing leaves no position that would reach the point.
  if (parentScale.x == 0.0f || parentScale.y == 0.0f) return;
  // The distance is in canvas units and the offset in the parent's: under a parent scale of 2, a
  // point 30 away changes the offset by 15.
  anchoredPosition_ += (point - placed.pivot) / parentScale;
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
