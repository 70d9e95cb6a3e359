/*
 * Shifts the content element's anchored position by a drag after zeroing the axes that are
 * switched off. The step is added as it comes, with no limit at the content's edges, and the
 * result tells the caller whether a step was applied.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/content/type_registry.h"
#include "engine/ui/rect_transform.h"

namespace engine {

bool ScrollRect::Scroll(const Vec2& delta) {
  RectTransform* content = content_.Get();
  if (!IsActiveAndEnabled() || content == nullptr) return false;
  const Vec2 step(horizontal_ ? delta.x : 0.0f, vertical_ ? delta.y : 0.0f);
  if (step == Vec2(0.0f)) return false;
  content->SetAnchoredPosition(content->AnchoredPosition() + step);
  return true;
}

void ScrollRect::RegisterType(TypeRegistry& registry) {
  registry.Component<ScrollRect>("ScrollRect")
      .Field("content", &ScrollRect::content_)
      .Field("horizontal", &ScrollRect::horizontal_)
      .Field("vertical", &ScrollRect::vertical_);
}

}  // namespace engine
