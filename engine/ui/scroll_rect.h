#pragma once

#include "engine/math/vec.h"
#include "engine/objects/component.h"
#include "engine/objects/tracked.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class TypeRegistry;

// A scroll view: drags move its content element along the allowed axes. While it is
// disabled the content stays put.
class ScrollRect final : public Component {
 public:
  RectTransform* Content() const { return content_.Get(); }
  void SetContent(RectTransform* content) { content_ = Handle<RectTransform>(content); }
  bool Horizontal() const { return horizontal_; }
  void SetHorizontal(bool horizontal) { horizontal_ = horizontal; }
  bool Vertical() const { return vertical_; }
  void SetVertical(bool vertical) { vertical_ = vertical; }

  // Moves the content by a drag of `delta` (content units); false when nothing moved.
  bool Scroll(const Vec2& delta);

  static void RegisterType(TypeRegistry& registry);

 private:
  Handle<RectTransform> content_;
  bool horizontal_ = false;
  bool vertical_ = true;
};

}  // namespace engine
