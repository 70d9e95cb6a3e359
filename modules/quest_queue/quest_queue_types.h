#pragma once

namespace engine {
class TypeRegistry;
}

namespace modules::quest_queue {

// Content types of the quest module: the queue, every quest kind, the tutorial-only
// objects and both styles of guidance arrows with their anchor.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace modules::quest_queue
