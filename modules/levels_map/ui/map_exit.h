#pragma once

namespace modules::levels_map::ui {

// What every way out of the map to a venue does first: the map closes and its marker and
// labels go.
void LeaveMap();

}  // namespace modules::levels_map::ui
