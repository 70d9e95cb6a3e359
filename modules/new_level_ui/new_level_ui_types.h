#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::new_level_ui {

// The new-level celebration, its reward card and its listeners.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace modules::new_level_ui
