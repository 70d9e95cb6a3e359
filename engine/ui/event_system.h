#pragma once

#include <vector>

#include "engine/input/input.h"
#include "engine/math/vec.h"
#include "engine/objects/component.h"
#include "engine/objects/tracked.h"

namespace engine {

class GameObject;
class Graphic;
class GraphicRaycaster;
class TypeRegistry;

// Routes the frame's pointer events to the canvas. A press goes to the graphic on top
// under the pointer: its down handlers are called, and the up, click and move handlers
// nearest to it (on it or an ancestor) are remembered for that press. The release calls
// the remembered up handlers wherever the pointer is, and the click handlers when the
// pointer is released over the same click target and was not dragged away from a move
// handler. A graphic under a canvas group that is not interactable takes the hit (nothing
// below it gets the press) but nobody is told. One event system per world.
class EventSystem final : public Component {
 public:
  // A pointer moved farther than this (screen pixels) is dragging, not clicking.
  static constexpr float kDragThreshold = 10.0f;

  // The graphics under a screen point over every enabled canvas raycaster, the one on
  // top first: overlay canvases above the others, then higher sorting orders, then the
  // canvas later in the hierarchy.
  std::vector<Graphic*> RaycastAll(const Vec2& screenPoint) const;
  // The same into `hits` (emptied first), with the system's own lists kept between calls.
  void RaycastAll(const Vec2& screenPoint, std::vector<Graphic*>& hits) const;

  // Handles one event now; the frame hands over the input's events in order.
  void Process(const PointerEvent& event);

  bool IsPointerPressed(int pointerId) const { return FindPress(pointerId) != nullptr; }
  // Whether a press of this pointer went to a graphic of the canvas.
  bool IsPressOnCanvas(int pointerId) const;

 protected:
  void OnUpdate() override;
  // Presses in progress are forgotten without telling their handlers.
  void OnDisable() override { presses_.clear(); }

 private:
  struct Press {
    int pointerId = 0;
    Vec2 pressPosition{0.0f};
    Vec2 lastPosition{0.0f};
    bool onCanvas = false;
    bool eligibleForClick = true;
    Handle<GameObject> up;
    Handle<GameObject> click;
    Handle<GameObject> move;
  };

  const Press* FindPress(int pointerId) const;
  Press* FindPress(int pointerId);
  void Down(const PointerEvent& event);
  void Move(const PointerEvent& event);
  void Up(const PointerEvent& event);
  // The graphic on top under the point, when the canvas lets it take events; `blocked`
  // tells whether any graphic was hit at all.
  GameObject* InteractableTop(const Vec2& screenPoint, bool& blocked) const;

  struct OrderedRaycaster {
    const GraphicRaycaster* raycaster;
    bool overlay;
    int sortingOrder;
    std::size_t index;  // place in the hierarchy
  };

  std::vector<Press> presses_;
  // Kept between frames and taps, so that pointer input takes nothing from the heap.
  std::vector<PointerEvent> events_;
  // A live raycaster and where its place in a depth-first walk of the hierarchy lies in
  // `places_`.
  struct PlacedRaycaster {
    const GraphicRaycaster* raycaster;
    std::size_t first;
    std::size_t count;
  };
  // The live raycasters in the order of a depth-first walk of the hierarchy.
  void RaycastersInHierarchyOrder() const;

  mutable std::vector<GameObject*> roots_;
  mutable std::vector<int> places_;
  mutable std::vector<PlacedRaycaster> placed_;
  mutable std::vector<OrderedRaycaster> ordered_;
  mutable std::vector<Graphic*> hits_;
};

}  // namespace engine
