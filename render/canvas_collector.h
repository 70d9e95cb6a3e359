#pragma once

#include <optional>
#include <vector>

#include "engine/math/vec.h"
#include "engine/world/world.h"
#include "render/component_sieve.h"
#include "render/ui_draw.h"

namespace engine {
class Canvas;
class CanvasGroup;
class CanvasRenderer;
class Graphic;
class Image;
class RectTransform;
class ScrollRect;
class TextLabel;
}  // namespace engine

namespace render {

// Projects world points to screen pixels (origin at the lower left) for world-space
// canvases and labels floating in the venue.
struct ScreenProjector {
  engine::Mat4 viewProjection{1.0f};
  engine::Vec2 screenSize{1.0f};
  // Nothing for a point behind the camera.
  std::optional<engine::Vec2> Project(const engine::Vec3& world) const;
};

// Lists what every canvas of the world draws, in the order it is drawn: world-space
// canvases first, then the screen canvases by sorting order, each tree in hierarchy order.
// Inactive objects, disabled graphics and disabled canvases draw nothing; a scroll view
// clips its content to its viewport.
class CanvasCollector {
 public:
  std::vector<UiDraw> Collect(const engine::World& world,
                              const ScreenProjector* projector = nullptr) const;
  // The same into `out` (cleared first), whose room a window keeps from frame to frame.
  void Collect(const engine::World& world, const ScreenProjector* projector,
               std::vector<UiDraw>& out) const;
  // The active root canvases in the order they are drawn.
  std::vector<const engine::Canvas*> RootCanvases(const engine::World& world) const;
  // What one root canvas draws; a world-space canvas draws only with a projector.
  void CollectCanvas(const engine::Canvas& canvas, const ScreenProjector* projector,
                     std::vector<UiDraw>& out) const;

 private:
  struct Placement;
  using Sieve = ComponentSieve<engine::Canvas, engine::RectTransform, engine::Graphic,
                               engine::Image, engine::TextLabel, engine::CanvasRenderer,
                               engine::ScrollRect, engine::CanvasGroup>;

  // Adds the root canvases at or below `object` to `canvases` in hierarchy order and,
  // given a projector, the labels floating in the venue outside every canvas to `labels`.
  void FindCanvases(const engine::GameObject& object, const ScreenProjector* projector,
                    std::vector<const engine::Canvas*>& canvases,
                    std::vector<UiDraw>& labels) const;
  static void SortCanvases(std::vector<const engine::Canvas*>& canvases);
  // `groupAlpha`: what the canvas groups above `object` leave of its opacity.
  void Walk(const engine::GameObject& object, const Placement& placement,
            std::optional<engine::Rect> clip, float groupAlpha, std::vector<UiDraw>& out) const;
  void AddFreeLabel(const engine::GameObject& object, const ScreenProjector& projector,
                    std::vector<UiDraw>& out) const;

  Sieve sieve_;
  // The graphics of the object being walked; kept so that a frame allocates less.
  mutable std::vector<const engine::Graphic*> graphics_;
  // The world's roots and the canvases found this frame; kept for the same reason.
  mutable std::vector<engine::GameObject*> roots_;
  mutable std::vector<const engine::Canvas*> canvases_;
};

}  // namespace render
