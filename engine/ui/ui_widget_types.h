#pragma once

namespace engine {

class TypeRegistry;

// Text labels, layout elements and groups, and scroll views.
void RegisterUiWidgetTypes(TypeRegistry& registry);

}  // namespace engine
