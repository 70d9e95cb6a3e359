#pragma once

#include <span>

#include "core/dependency_management/kel_locator.h"
#include "core/dependency_management/single_container.h"
#include "engine/objects/game_object.h"
#include "engine/objects/tracked.h"

namespace modules::quest_queue {

// The scene's guidance arrows, one per target. Adding a target that has an arrow, or
// removing one that has none, does nothing.
class IQuestArrowSystem {
 public:
  using Targets = std::span<const engine::Handle<engine::GameObject>>;

  static core::dependency_management::SingleContainer<IQuestArrowSystem>& Container() {
    return core::dependency_management::KelLocator::Single<IQuestArrowSystem>();
  }

  virtual ~IQuestArrowSystem() = default;
  virtual void Add(Targets targets) = 0;
  virtual void Remove(Targets targets) = 0;
};

}  // namespace modules::quest_queue
