#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::stacking {

// The workers content may place: the worker, its spawner, and the markers that make piles
// and bins sources and targets of theirs.
void RegisterWorkerTypes(engine::TypeRegistry& registry);

}  // namespace modules::stacking
