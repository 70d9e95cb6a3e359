#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::restaurant_rating {

// Content types of the venue's rating.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace modules::restaurant_rating
