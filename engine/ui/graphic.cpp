/*
 * Registers the colour and raycast flag that every graphic has as content fields.
 */
#include "engine/ui/graphic.h"

#include "engine/content/type_registry.h"

namespace engine {

void Graphic::RegisterType(TypeRegistry& registry) {
  registry.Component<Graphic>("Graphic")
      .Field("color", &Graphic::color_)
      .Field("raycastTarget", &Graphic::raycastTarget_);
}

}  // namespace engine
