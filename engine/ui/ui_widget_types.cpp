/*
 * Gathers the registration of the text, layout and scrolling components into one call, passing the
 * same registry to each type in turn.
 */
#include "engine/ui/ui_widget_types.h"

#include "engine/content/type_registry.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text_label.h"

namespace engine {

void RegisterUiWidgetTypes(TypeRegistry& registry) {
  TextLabel::RegisterType(registry);
  LayoutElement::RegisterType(registry);
  LayoutGroup::RegisterType(registry);
  ScrollRect::RegisterType(registry);
}

}  // namespace engine
