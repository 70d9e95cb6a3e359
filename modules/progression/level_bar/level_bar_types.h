#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::progression::level_bar {

// The level bar, its experience awards and the level reward.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace modules::progression::level_bar
