#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::ads {

// Content types of the advert services.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace modules::ads
