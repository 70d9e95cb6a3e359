#pragma once

#include <cstdint>
#include <optional>

#include "engine/math/vec.h"

namespace engine {
class World;
}

namespace bistro::app {

// The bot's finger on the screen: it holds the on-screen joystick to walk in a world
// direction and taps buttons, only through the pointer events a touch screen would send.
// A press that the game ends under it (a window or an advert releasing the joystick) is
// lifted and pressed again, as a person would.
class BotHands {
 public:
  // Walk along this ground direction (world x, z); zero stands still.
  void Walk(engine::Vec2 worldDirection) { wanted_ = worldDirection; }
  void Stop() { wanted_ = engine::Vec2(0.0f); }
  // A tap at a screen point (pixels, origin bottom-left) on the next frame; the walk
  // is let go first.
  void Tap(engine::Vec2 screen) { tap_ = screen; }

  // Queues this frame's pointer events into the world's input.
  void Apply(engine::World& world);

  // The screen deflection that walks along `worldDirection`: the inverse of the turn the
  // joystick and the character apply. Unit length, or zero.
  static engine::Vec2 ScreenDirection(engine::World& world, engine::Vec2 worldDirection);

 private:
  void Press(engine::World& world, engine::Vec2 at);
  void MoveTo(engine::World& world, engine::Vec2 at);
  void Lift(engine::World& world);

  engine::Vec2 wanted_{0.0f};
  std::optional<engine::Vec2> tap_;
  bool down_ = false;
  engine::Vec2 pressAt_{0.0f};
  engine::Vec2 lastMove_{0.0f};
  std::uint64_t releasesAtPress_ = 0;
};

}  // namespace bistro::app
