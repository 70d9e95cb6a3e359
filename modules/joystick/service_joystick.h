#pragma once

#include <cstdint>

#include "core/dependency_management/single_container.h"
#include "core/mvvm/kel_behaviour.h"
#include "core/utils/extractable_stack.h"
#include "engine/math/vec.h"
#include "engine/objects/tracked.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"
#include "modules/joystick/command_joystick.h"
#include "modules/joystick/joystick_listener.h"
#include "modules/joystick/pointer_release.h"

namespace modules::joystick {

// The floating on-screen joystick. It sits on the input surface of the canvas: a press
// anywhere on it shows the base and knob under the finger, dragging deflects the knob,
// lifting hides both. Every command goes to exactly one listener, the top of the listener
// stack; pushing a do-nothing listener on top is how the rest of the game locks the
// character.
//
// Canvas setup: the surface is a full-screen element of a canvas with scale factor 1, and
// `anchor` and `stick` are its children anchored at its lower-left corner (anchorMin =
// anchorMax = (0, 0)), so that their anchored positions are screen pixels.
//
// Registered in the locator as itself and as the advert's PointerRelease.
class ServiceJoystick : public core::mvvm::KelBehaviour,
                        public PointerRelease,
                        public engine::IPointerDownHandler,
                        public engine::IPointerMoveHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler {
 public:
  using ListenerStack = core::utils::ExtractableStack<JoystickListener>;

  static core::dependency_management::SingleContainer<ServiceJoystick>& Container();

  // Configuration.
  float maxOffset = 100.0f;  // screen pixels of full deflection
  engine::Handle<engine::RectTransform> anchor;
  engine::Handle<engine::RectTransform> stick;

  bool Pressed() const { return pressed_; }
  // The last command built.
  const CommandJoystick& JoyValue() const { return _joyValue; }
  const ListenerStack& Listeners() const { return listeners_; }
  // Counts every release, pointer or forced; lets other input sources tell that their
  // gesture was ended under them.
  std::uint64_t ReleaseCount() const { return releaseCount_; }

  // Ends the current gesture, then puts `listener` on top.
  void Register(JoystickListener listener);
  // Ends the current gesture, then takes `listener` out wherever it stands.
  void Release(const JoystickListener& listener);
  // Behaves exactly as a pointer up: windows and adverts call it so the character stops.
  void ForcePointerUp() override;

  // Hands a command built by another input source (the keyboard) to the top listener.
  void Send(const CommandJoystick& command);

  // Turns a joystick deflection to the camera's heading on the ground plane; length at
  // most 1. Without a camera service the deflection keeps world axes.
  static engine::Vec2 RotateToCamera(engine::Vec2 joystickPos);

  void OnPointerDown(const engine::PointerEventData& event) override;
  void OnPointerMove(const engine::PointerEventData& event) override;
  void OnPointerUp(const engine::PointerEventData& event) override;
  void OnPointerClick(const engine::PointerEventData& event) override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Up();
  void SetVisible(bool visible);
  // The top listener whose owner is alive; dead ones on top are dropped on the way.
  JoystickListener LiveTop();

  bool pressed_ = false;
  engine::Vec2 pressPosition_{0.0f};
  CommandJoystick _joyValue;
  ListenerStack listeners_;
  std::uint64_t releaseCount_ = 0;
};

}  // namespace modules::joystick
