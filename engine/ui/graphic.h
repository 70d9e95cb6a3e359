#pragma once

#include "engine/math/color.h"
#include "engine/objects/component.h"

namespace engine {

class TypeRegistry;

// Something the canvas draws: a tinted rectangle that may take pointer hits. Whether it
// is drawn at all is the component's enabled state.
class Graphic : public Component {
 public:
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  // Registers "Graphic" as an abstract type that lends its fields to the drawn kinds.
  static void RegisterType(TypeRegistry& registry);

 protected:
  // Only the kinds of graphic are placed on objects.
  Graphic() = default;

 private:
  Color color_ = kColorWhite;
  bool raycastTarget_ = true;
};

}  // namespace engine
