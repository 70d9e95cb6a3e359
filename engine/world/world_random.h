#pragma once

#include "engine/math/random.h"

namespace engine {

// The current world's generators (World::Current): gameplay rolls, and picks from
// collections. A run seeds both from its seed when it starts.
Random& GlobalRandom();
Random& PickRandom();

}  // namespace engine
