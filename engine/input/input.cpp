/*
 * Turns queued key and pointer events into the state of one frame. BeginFrame empties both queues
 * into per-key and per-pointer flags. The queries read those flags, so an event queued mid-frame
 * shows up after the next BeginFrame.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace engine {

void Input::BeginFrame() {
  pressed_.fill(false);
  released_.fill(false);
  for (const KeyEvent& e : queuedKeys_) {
    const std::size_t i = Index(e.key);
    if (i >= kKeys) continue;
    // Edges compare with held_ before it is overwritten, so a repeated down event is no new press.
    // A down and an up in one frame set both pressed_ and released_ and leave held_ false.
    if (e.down && !held_[i]) pressed_[i] = true;
    if (!e.down && held_[i]) released_[i] = true;
    held_[i] = e.down;
  }
  queuedKeys_.clear();

  // Cleared before the swap, or last frame's events would land back in the queue and be applied
  // again.
  framePointers_.clear();
  framePointers_.swap(queuedPointers_);
  for (const PointerEvent& e : framePointers_) {
    if (e.pointerId < 0 || e.pointerId >= kMaxPointers) continue;
    const auto id = static_cast<std::size_t>(e.pointerId);
    pointerPosition_[id] = e.position;
    if (e.phase == PointerPhase::kDown) pointerHeld_[id] = true;
    if (e.phase == PointerPhase::kUp) pointerHeld_[id] = false;
  }
}

bool Input::AnyKey() const {
  return std::any_of(held_.begin(), held_.end(), [](bool b) { return b; }) ||
         HeldPointerCount() > 0;
}

bool Input::PointerHeld(int pointerId) const {
  return pointerId >= 0 && pointerId < kMaxPointers &&
         pointerHeld_[static_cast<std::size_t>(pointerId)];
}

Vec2 Input::PointerPosition(int pointerId) const {
  if (pointerId < 0 || pointerId >= kMaxPointers) return Vec2(0.0f);
  return pointerPosition_[static_cast<std::size_t>(pointerId)];
}

int Input::HeldPointerCount() const {
  return static_cast<int>(std::count(pointerHeld_.begin(), pointerHeld_.end(), true));
}

}  // namespace engine
