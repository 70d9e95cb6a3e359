#pragma once

namespace engine {
class TypeRegistry;
}

namespace core::mvvm::view_models {

// The stock bindings of object activity and layout, animators, labels and canvases, with
// the comparison settings they are configured with.
void RegisterActivityAnimationLabelCanvasTypes(engine::TypeRegistry& registry);

}  // namespace core::mvvm::view_models
