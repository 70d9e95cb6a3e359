/*
 * Places the children that take part one after another along the group's axis, working in root
 * canvas units. Each pass reads the group's own rectangle, brings padding and spacing to canvas
 * scale, then walks the children in order with a cursor. Children are only moved, not resized, and
 * nothing is kept between passes.
 */
#include "engine/ui/layout_group.h"

#include "engine/content/type_registry.h"
#include "engine/objects/game_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// A disabled LayoutElement counts as absent, so its child is lined up again. The rectangle check
// here is what lets Arrange dereference the child's RectTransform.
bool TakesPart(const GameObject& child) {
  if (!child.ActiveSelf() || child.GetComponent<RectTransform>() == nullptr) return false;
  const LayoutElement* element = child.GetComponent<LayoutElement>();
  return element == nullptr || !element->Enabled() || !element->IgnoreLayout();
}

}  // namespace

void LayoutGroup::Arrange() {
  auto* own = Owner().GetComponent<RectTransform>();
  if (own == nullptr) return;
  const Rect area = own->CanvasRect();
  const Rect local = own->LocalRect();
  // Padding and spacing are in the group's units; the canvas may draw them scaled.
  const Vec2 unit(local.width != 0.0f ? area.width / local.width : 1.0f,
                  local.height != 0.0f ? area.height / local.height : 1.0f);
  const bool row = axis_ == Axis::kHorizontal;
  // The cursor is the near edge of the next child. In a column 200 high from y 0 with top padding
  // 10 it starts at 190; a child 50 high with pivot 0.5 gets its pivot at 165, and the cursor
  // drops to 140 less the spacing.
  float cursor =
      row ? area.x + padding_.left * unit.x : area.y + area.height - padding_.top * unit.y;
  // The middle between the padded edges: height 100, bottom 10 and top 30 give 40 above the lower
  // edge.
  const float across =
      row ? area.y + (padding_.bottom * unit.y + area.height - padding_.top * unit.y) * 0.5f
          : area.x + (padding_.left * unit.x + area.width - padding_.right * unit.x) * 0.5f;
  for (std::size_t i = 0; i < Owner().ChildCount(); ++i) {
    GameObject& child = Owner().Child(i);
    if (!TakesPart(child)) continue;
    auto& rect = *child.GetComponent<RectTransform>();
    const Rect size = rect.CanvasRect();
    const Vec2& pivot = rect.Pivot();
    if (row) {
      rect.SetCanvasPosition(
          {cursor + pivot.x * size.width, across + (pivot.y - 0.5f) * size.height});
      cursor += size.width + spacing_ * unit.x;
    } else {
      rect.SetCanvasPosition(
          {across + (pivot.x - 0.5f) * size.width, cursor - (1.0f - pivot.y) * size.height});
      cursor -= size.height + spacing_ * unit.y;
    }
  }
}

void LayoutGroup::RegisterType(TypeRegistry& registry) {
  registry.Enum<Axis>("LayoutGroup.Axis")
      .Value("Horizontal", Axis::kHorizontal)
      .Value("Vertical", Axis::kVertical);
  registry.Record<LayoutPadding>("LayoutPadding")
      .Field("left", &LayoutPadding::left)
      .Field("right", &LayoutPadding::right)
      .Field("top", &LayoutPadding::top)
      .Field("bottom", &LayoutPadding::bottom);
  registry.Component<LayoutGroup>("LayoutGroup")
      .Field("axis", &LayoutGroup::axis_)
      .Field("spacing", &LayoutGroup::spacing_)
      .Field("padding", &LayoutGroup::padding_);
}

}  // namespace engine
