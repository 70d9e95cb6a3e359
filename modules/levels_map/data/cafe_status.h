#pragma once

namespace modules::levels_map::data {

// How a venue stands on the map: not bought, bought, or bought and the one being played.
enum class CafeStatus { Locked = 0, Unlocked = 1, UnlockedAndSelected = 2 };

}  // namespace modules::levels_map::data
