#pragma once

#include <string>
#include <vector>

#include "engine/screen/screen.h"
#include "engine/world/world.h"

namespace render {

// What the screen canvases show a player, read from the top down to the first that a
// shade over the whole screen covers (the canvases beneath it are not read): their names,
// and the parts of them that a player could not read whole: cut off by the safe area's
// edge, or drawn as a flat square because neither a sprite nor the object's name says what
// picture they are. In plain play no window is open and the canvases that hold corner
// buttons (the settings gear) are drawn over the HUD, so several canvases are shown.
struct InterfaceCheck {
  std::vector<std::string> shown;  // top first; empty when no screen canvas draws anything
  std::vector<std::string> cutOff;
  std::vector<std::string> plainSquares;

  static InterfaceCheck Of(const engine::World& world);
  // One line: "shown, top first: Celebration; cut off: none; plain squares: Icon".
  std::string Summary() const;
};

}  // namespace render
