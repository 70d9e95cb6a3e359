#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

enum class Key : std::uint8_t {
  kUnknown,
  kUp,
  kDown,
  kLeft,
  kRight,
  kW,
  kA,
  kS,
  kD,
  kSpace,
  kEnter,
  kEscape,
  kF1,
  kF2,
  kCount
};

enum class PointerPhase : std::uint8_t { kDown, kMove, kUp };

// Positions are screen pixels with the origin at the bottom left, as the canvas uses.
struct PointerEvent {
  PointerPhase phase = PointerPhase::kDown;
  int pointerId = 0;
  Vec2 position{0.0f};
};

struct KeyEvent {
  Key key = Key::kUnknown;
  bool down = true;
};

// Pointer and key state of the current frame. A window or a script queues events; the
// world applies them at the start of each frame.
class Input {
 public:
  void QueuePointer(const PointerEvent& e) { queuedPointers_.push_back(e); }
  void QueueKey(const KeyEvent& e) { queuedKeys_.push_back(e); }
  // Applies the queued events (the input phase of the frame).
  void BeginFrame();
  // What the next frame will apply, so that it can be recorded.
  const std::vector<PointerEvent>& QueuedPointers() const { return queuedPointers_; }
  const std::vector<KeyEvent>& QueuedKeys() const { return queuedKeys_; }

  bool GetKey(Key key) const { return held_[Index(key)]; }
  bool GetKeyDown(Key key) const { return pressed_[Index(key)]; }
  bool GetKeyUp(Key key) const { return released_[Index(key)]; }
  // Any key held or any pointer down.
  bool AnyKey() const;

  // The pointer events of this frame, in order.
  const std::vector<PointerEvent>& PointerEvents() const { return framePointers_; }
  bool PointerHeld(int pointerId = 0) const;
  Vec2 PointerPosition(int pointerId = 0) const;
  int HeldPointerCount() const;

 private:
  static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
  static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::kCount);
  static constexpr int kMaxPointers = 10;

  std::vector<PointerEvent> queuedPointers_;
  std::vector<KeyEvent> queuedKeys_;
  std::vector<PointerEvent> framePointers_;
  std::array<bool, kKeys> held_{};
  std::array<bool, kKeys> pressed_{};
  std::array<bool, kKeys> released_{};
  std::array<bool, kMaxPointers> pointerHeld_{};
  std::array<Vec2, kMaxPointers> pointerPosition_{};
};

}  // namespace engine
