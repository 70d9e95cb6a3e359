#pragma once

namespace engine {
class TypeRegistry;
}

namespace core::analytics {

// Registers the analytics service and the provider base for content.
void RegisterAnalyticsTypes(engine::TypeRegistry& registry);

}  // namespace core::analytics
