#pragma once

#include <vector>

#include "engine/math/vec.h"
#include "engine/objects/component.h"

namespace engine {

class Graphic;
class World;

// Finds which graphics of its canvas lie under a screen point. Sits on the canvas's
// object; while it is disabled its canvas takes no pointer input.
class GraphicRaycaster : public Component {
 public:
  // Hit graphics, the one drawn on top first. Only active, enabled raycast targets of
  // this canvas (not of canvases nested in it) under groups that block raycasts count.
  std::vector<Graphic*> Raycast(const Vec2& screenPoint) const;
  // The same, added to the end of `hits`: a tap then takes nothing from the heap.
  void Raycast(const Vec2& screenPoint, std::vector<Graphic*>& hits) const;

  // The raycasters of `world` that are active and enabled, in the order they became so:
  // a tap need not search the whole hierarchy for the few there are.
  static const std::vector<GraphicRaycaster*>& Live(World& world);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  mutable std::vector<Graphic*> graphics_;  // the canvas's graphics, kept between raycasts
};

}  // namespace engine
