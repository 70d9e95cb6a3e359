#pragma once

#include "engine/math/vec.h"

namespace engine {

// One pointer event as the canvas hands it to a handler. Positions are screen pixels
// with the origin at the lower left.
struct PointerEventData {
  int pointerId = 0;
  Vec2 position{0.0f};
  // Where the press this event belongs to began.
  Vec2 pressPosition{0.0f};
  // Movement since this pointer's previous event.
  Vec2 delta{0.0f};
};

// Components that take pointer events implement these; the event system finds them on
// the graphic under the pointer or on its ancestors.

// A press began on it.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};

// The press that began on it ended, wherever the pointer is now.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};

// A press began and ended on it without dragging away.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& event) = 0;
};

// The pointer of a press that began on it moved.
class IPointerMoveHandler {
 public:
  virtual ~IPointerMoveHandler() = default;
  virtual void OnPointerMove(const PointerEventData& event) = 0;
};

}  // namespace engine
