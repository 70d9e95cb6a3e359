#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::popup_new_product {

// Content types of the new-product popup and the invoker placed on stations.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace modules::popup_new_product
