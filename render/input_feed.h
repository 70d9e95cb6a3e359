#pragma once

#include <SDL2/SDL_events.h>

#include <array>
#include <cstdint>
#include <optional>

#include "engine/input/input.h"
#include "render/screen_mapping.h"

namespace render {

// Feeds window events to the engine's input queue: the mouse as pointer 0, fingers as
// pointers 1 and up, and the keys the game reads.
class InputFeed {
 public:
  explicit InputFeed(engine::Input& input) : input_(input) {}

  void SetMapping(const ScreenMapping& mapping) { mapping_ = mapping; }
  const ScreenMapping& Mapping() const { return mapping_; }

  // True when the event meant something to the game and was queued.
  bool Handle(const SDL_Event& event);

  static std::optional<engine::Key> KeyOf(SDL_Keycode key);

 private:
  static constexpr int kMaxFingers = 9;
  // A pointer id for a finger, 1 to 9; nothing when every slot is taken.
  std::optional<int> FingerPointer(SDL_FingerID finger, bool claim);
  void ReleaseFinger(SDL_FingerID finger);
  void Queue(engine::PointerPhase phase, int id, const engine::Vec2& position);

  engine::Input& input_;
  ScreenMapping mapping_;
  bool mouseHeld_ = false;
  struct FingerSlot {
    bool used = false;
    SDL_FingerID finger = 0;
  };
  std::array<FingerSlot, kMaxFingers> fingers_{};
};

}  // namespace render
