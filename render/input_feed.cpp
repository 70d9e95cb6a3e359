/*
 * Turns SDL mouse, touch and key events into pointer and key events on the engine's queue. Handle
 * sorts an event by type, converts its position through mapping_ and queues it; its result is
 * false for an event it drops. mouseHeld_ and the finger slots remember what is down, so that
 * moves and releases are queued only for a press that was queued before them.
 */
#include "render/input_feed.h"

#include <SDL2/SDL_touch.h>

namespace render {

// Keycodes follow the keyboard layout, not the place of the key on the board. Both Enter keys give
// kEnter, and a key not listed gives nothing.
std::optional<engine::Key> InputFeed::KeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP:
      return engine::Key::kUp;
    case SDLK_DOWN:
      return engine::Key::kDown;
    case SDLK_LEFT:
      return engine::Key::kLeft;
    case SDLK_RIGHT:
      return engine::Key::kRight;
    case SDLK_w:
      return engine::Key::kW;
    case SDLK_a:
      return engine::Key::kA;
    case SDLK_s:
      return engine::Key::kS;
    case SDLK_d:
      return engine::Key::kD;
    case SDLK_SPACE:
      return engine::Key::kSpace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return engine::Key::kEnter;
    case SDLK_ESCAPE:
      return engine::Key::kEscape;
    case SDLK_F1:
      return engine::Key::kF1;
    case SDLK_F2:
      return engine::Key::kF2;
    default:
      return std::nullopt;
  }
}

void InputFeed::Queue(engine::PointerPhase phase, int id, const engine::Vec2& position) {
  input_.QueuePointer(engine::PointerEvent{phase, id, position});
}

// The id is the slot's index plus one, so it stays the same while the finger is down, and 0 is
// left to the mouse. If fingers hold ids 1 and 2 and the first lifts, the second keeps 2 and the
// next to land gets 1. Only a press claims a slot: a tenth finger gets none, and its moves and
// release are then dropped too.
std::optional<int> InputFeed::FingerPointer(SDL_FingerID finger, bool claim) {
  for (std::size_t i = 0; i < fingers_.size(); ++i) {
    if (fingers_[i].used && fingers_[i].finger == finger) return static_cast<int>(i) + 1;
  }
  if (!claim) return std::nullopt;
  for (std::size_t i = 0; i < fingers_.size(); ++i) {
    if (!fingers_[i].used) {
      fingers_[i] = FingerSlot{true, finger};
      return static_cast<int>(i) + 1;
    }
  }
  return std::nullopt;
}

void InputFeed::ReleaseFinger(SDL_FingerID finger) {
  for (FingerSlot& slot : fingers_) {
    if (slot.used && slot.finger == finger) slot = FingerSlot{};
  }
}

bool InputFeed::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches also arrive as mouse events; the finger events already carry them.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
        return false;
      }
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // Drops a second press, or a release whose press was not queued, so downs and ups of pointer
      // 0 alternate.
      if (down == mouseHeld_) return false;
      mouseHeld_ = down;
      const engine::Vec2 at = mapping_.FromWindow(
          {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
      Queue(down ? engine::PointerPhase::kDown : engine::PointerPhase::kUp, 0, at);
      return true;
    }
    case SDL_MOUSEMOTION: {
      // The mouse moves pointer 0 only while its button is held; hovering queues nothing.
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) return false;
      Queue(engine::PointerPhase::kMove, 0,
            mapping_.FromWindow(
                {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const bool down = event.type == SDL_FINGERDOWN;
      const std::optional<int> id = FingerPointer(event.tfinger.fingerId, down);
      if (!id) return false;
      const engine::Vec2 at = mapping_.FromNormalized({event.tfinger.x, event.tfinger.y});
      if (event.type == SDL_FINGERUP) {
        // The id was copied out above, so the slot can be freed before the release is queued with
        // it.
        ReleaseFinger(event.tfinger.fingerId);
        Queue(engine::PointerPhase::kUp, *id, at);
      } else {
        Queue(down ? engine::PointerPhase::kDown : engine::PointerPhase::kMove, *id, at);
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key sends repeated key-downs; only the first is queued.
      if (event.key.repeat != 0) return false;
      const std::optional<engine::Key> key = KeyOf(event.key.keysym.sym);
      if (!key) return false;
      input_.QueueKey(engine::KeyEvent{*key, event.type == SDL_KEYDOWN});
      return true;
    }
    case SDL_WINDOWEVENT:
      // A pointer held when the window loses focus would stay down for ever.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseHeld_) {
        mouseHeld_ = false;
        // The event carries no position, so the release uses the one the input has for pointer 0.
        // With mouseHeld_ cleared, a real button-up arriving later is dropped.
        Queue(engine::PointerPhase::kUp, 0, input_.PointerPosition(0));
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace render
