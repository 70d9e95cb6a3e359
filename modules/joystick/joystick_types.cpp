/*
 * Enters the joystick component types in the type registry, each under a string name, and ties the
 * names of their configuration fields to members. Some fields carry a value check; the others are
 * registered without one.
 */
#include "modules/joystick/joystick_types.h"

#include "core/mvvm/a_binding.h"
#include "engine/content/field_checks.h"
#include "engine/content/type_registry.h"
#include "modules/joystick/bind_joystick_locker.h"
#include "modules/joystick/component_overlay_pointer.h"
#include "modules/joystick/keyboard_joystick.h"
#include "modules/joystick/service_input_key.h"
#include "modules/joystick/service_joystick.h"

namespace modules::joystick {

void RegisterTypes(engine::TypeRegistry& registry) {
  // A positive maxOffset matters because OnPointerMove divides the drag length by it to get the
  // deflection: 50 pixels of a maximum of 100 is half deflection.
  registry.Component<ServiceJoystick>("ServiceJoystick")
      .Field("maxOffset", &ServiceJoystick::maxOffset, engine::checks::Positive<float>())
      .Field("anchor", &ServiceJoystick::anchor)
      .Field("stick", &ServiceJoystick::stick);
  registry.Component<ServiceInputKey>("ServiceInputKey");
  registry.Component<KeyboardJoystick>("KeyboardJoystick");
  registry.Component<BindJoystickLocker>("BindJoystickLocker").Base<core::mvvm::ABinding>();
  // A lerpSpeed of zero passes the check and only negative values fail it; the paddings and the
  // elevation take either sign.
  registry.Component<ComponentOverlayPointer>("ComponentOverlayPointer")
      .Field("pointer", &ComponentOverlayPointer::pointer)
      .Field("paddingX", &ComponentOverlayPointer::paddingX)
      .Field("paddingY", &ComponentOverlayPointer::paddingY)
      .Field("lerpSpeed", &ComponentOverlayPointer::lerpSpeed, engine::checks::NotNegative<float>())
      .Field("elevation", &ComponentOverlayPointer::elevation)
      .Field("target", &ComponentOverlayPointer::target);
}

}  // namespace modules::joystick
