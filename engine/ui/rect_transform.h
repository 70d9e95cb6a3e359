#pragma once

#include "engine/math/vec.h"
#include "engine/objects/component.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;
class TypeRegistry;

// The layout rectangle of a user-interface element, beside the object's Transform. Its
// corners hang from anchors in the parent's rectangle (fractions of it); `sizeDelta` is
// what the rectangle adds to the anchored span and `anchoredPosition` moves its pivot
// from the anchor point. The Transform's local scale scales the element about its pivot.
class RectTransform final : public Component {
 public:
  const Vec2& AnchorMin() const { return anchorMin_; }
  const Vec2& AnchorMax() const { return anchorMax_; }
  const Vec2& Pivot() const { return pivot_; }
  const Vec2& AnchoredPosition() const { return anchoredPosition_; }
  const Vec2& SizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(const Vec2& v) { anchorMin_ = v; }
  void SetAnchorMax(const Vec2& v) { anchorMax_ = v; }
  void SetPivot(const Vec2& v) { pivot_ = v; }
  void SetAnchoredPosition(const Vec2& v) { anchoredPosition_ = v; }
  void SetSizeDelta(const Vec2& v) { sizeDelta_ = v; }

  // The size of the parent's rectangle: the parent element's, or for an element without
  // one, its canvas's area (screen pixels over the scale factor).
  Vec2 ParentSize() const;
  // This rectangle in its own space, the pivot at the origin.
  Rect LocalRect() const;
  // The pivot relative to the parent's pivot, in the parent's units.
  Vec2 LocalPosition() const;
  // The rectangle in the units of its root canvas, origin at the canvas's lower left.
  Rect CanvasRect() const;
  // The rectangle in screen pixels, origin at the lower left.
  Rect ScreenRect() const;
  // The pivot in root canvas units: the point SetCanvasPosition moves.
  Vec2 CanvasPivotPoint() const;
  // Moves the pivot onto `point`, given in root canvas units.
  void SetCanvasPosition(const Vec2& point);

  static void RegisterType(TypeRegistry& registry);

 private:
  // What one element's place works out to, from its parent's: each element of the chain up
  // to the canvas is worked out once, where asking every value of the parent again made a
  // deep layout quadratic in its depth.
  struct Placement {
    const Canvas* canvas = nullptr;  // the nearest canvas on this object or above it
    Rect local;                      // LocalRect
    Vec2 position{0.0f};             // LocalPosition
    Vec2 pivot{0.0f};                // the pivot in root canvas units
    Vec2 scale{1.0f};                // this element's units there
    bool screenRoot = false;         // a screen-space root canvas: the screen places it
  };

  const RectTransform* ParentRect() const;
  Placement Place() const;
  // This element's placement under its parent element's (nullptr: it has none).
  Placement PlaceUnder(const Placement* parent) const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{0.0f, 0.0f};
  Vec2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
