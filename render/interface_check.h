#pragma once

#include <string>
#include <vector>

#include "engine/screen/screen.h"
#include "engine/world/world.h"

namespace render {

// What the screen canvas drawn on top of all others shows: its name, and the parts of it
// that a player could not read whole: cut off by the safe area's edge, or drawn as a flat
// square because neither a sprite nor the object's name says what picture they are.
struct InterfaceCheck {
  std::string topCanvas;  // empty when no screen canvas draws anything
  std::vector<std::string> cutOff;
  std::vector<std::string> plainSquares;

  static InterfaceCheck Of(const engine::World& world);
  // One line: "Celebration on top; cut off: none; plain squares: Icon".
  std::string Summary() const;
};

}  // namespace render
