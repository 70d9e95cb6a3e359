#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::analytics_trackers {

// Registers the analytics provider and the level and game-end trackers for content.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace modules::analytics_trackers
