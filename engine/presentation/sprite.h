#pragma once

#include <string>

namespace engine {

// A picture of the sprite atlas, by name; the empty name draws nothing (a plain
// rectangle on the canvas). Content writes it as {"name": "coin"}.
struct Sprite {
  std::string name;

  bool Empty() const { return name.empty(); }
  bool operator==(const Sprite&) const = default;
};

}  // namespace engine
