#pragma once

#include "engine/objects/component.h"

namespace engine {

class RectTransform;
class TypeRegistry;

// Inner margins of a layout group, in the group's own units.
struct LayoutPadding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;

  bool operator==(const LayoutPadding&) const = default;
};

// Lines up the active child elements of its object in a row (left to right) or a column
// (top to bottom), `spacing` apart, centred across the line. Children that ignore layout,
// and children without a rectangle, keep their place. It arranges them after every
// frame's updates while it is enabled; a disabled group leaves them where they are.
class LayoutGroup final : public Component {
 public:
  enum class Axis { kHorizontal, kVertical };

  Axis GetAxis() const { return axis_; }
  void SetAxis(Axis axis) { axis_ = axis; }
  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing) { spacing_ = spacing; }
  const LayoutPadding& Padding() const { return padding_; }
  void SetPadding(const LayoutPadding& padding) { padding_ = padding; }

  // Places the children now.
  void Arrange();

  static void RegisterType(TypeRegistry& registry);

 protected:
  void OnLateUpdate() override { Arrange(); }

 private:
  Axis axis_ = Axis::kVertical;
  float spacing_ = 0.0f;
  LayoutPadding padding_;
};

}  // namespace engine
