#pragma once

namespace modules::levels_map::ui {

// Whether the screen fade covers anything now: clicks that start a transition wait
// until it is clear, so that two transitions never overlap.
bool ScreenFading();

}  // namespace modules::levels_map::ui
