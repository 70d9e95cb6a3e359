#pragma once

#include <vector>

#include "engine/world/world_state.h"

namespace engine {

// The enabled components of one kind in a world, in the order they were enabled. Those that
// read them every frame keep off a search of the whole tree; the components add themselves
// on enable and take themselves out on disable.
template <class T>
struct LiveList {
  std::vector<T*> items;

  static std::vector<T*>& Of(World& world) { return StateOf(world).Get<LiveList<T>>().items; }
};

}  // namespace engine
