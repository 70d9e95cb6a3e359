/*
 * Registers the layout element component and exposes its ignore flag as the field "ignoreLayout".
 */
#include "engine/ui/layout_element.h"

#include "engine/content/type_registry.h"

namespace engine {

void LayoutElement::RegisterType(TypeRegistry& registry) {
  registry.Component<LayoutElement>("LayoutElement")
      .Field("ignoreLayout", &LayoutElement::ignoreLayout_);
}

}  // namespace engine
