/*
 * Registers the canvas renderer and the event system as components by name, without listing fields
 * for them.
 */
#include "engine/ui/pointer_types.h"

#include "engine/content/type_registry.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/event_system.h"

namespace engine {

void RegisterPointerTypes(TypeRegistry& registry) {
  registry.Component<CanvasRenderer>("CanvasRenderer");
  registry.Component<EventSystem>("EventSystem");
}

}  // namespace engine
