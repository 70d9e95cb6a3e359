#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "core/mvvm/listener.h"
#include "engine/objects/tracked.h"
#include "modules/joystick/command_joystick.h"

namespace modules::joystick {

// An entry of the joystick's listener stack: a callable with the identity of the object and
// operation it was made from, so a listener built afresh for the same object and operation
// removes the one registered earlier. It also watches its owner's life: a listener whose
// owner died without releasing it is dropped by the joystick instead of swallowing every
// command for ever.
class JoystickListener {
 public:
  using Call = core::mvvm::Listener<const CommandJoystick&>;

  JoystickListener() = default;

  template <class Owner, class Method>
  requires std::is_member_function_pointer_v<Method> JoystickListener(Owner* owner, Method method)
      : call_(owner, method), life_(LifeOf(owner)) {}

  // A lambda of `owner`, told apart from its other lambdas by `tag`.
  template <class Owner, class F>
  static JoystickListener Tagged(Owner* owner, std::string tag, F&& f) {
    JoystickListener listener;
    listener.call_ = Call::Tagged(owner, std::move(tag), std::forward<F>(f));
    listener.life_ = LifeOf(owner);
    return listener;
  }

  // False for the empty listener.
  explicit operator bool() const { return static_cast<bool>(call_); }
  // An owner that is not a scene or engine object is taken to live for ever.
  bool OwnerAlive() const { return !life_.Assigned() || life_.Alive(); }

  void operator()(const CommandJoystick& command) const { call_(command); }

  // Same operation of the same object. The owner's life anchor is part of the identity, so
  // a new object that happens to reuse a dead one's address is never mistaken for it.
  bool operator==(const JoystickListener& other) const {
    return call_.SameAs(other.call_) && life_.Identity() == other.life_.Identity();
  }

 private:
  template <class Owner>
  static engine::Handle<engine::Tracked> LifeOf(Owner* owner) {
    if constexpr (std::is_polymorphic_v<Owner>) {
      return engine::Handle<engine::Tracked>(dynamic_cast<engine::Tracked*>(owner));
    } else {
      return engine::Handle<engine::Tracked>();
    }
  }

  Call call_;
  engine::Handle<engine::Tracked> life_;
};

}  // namespace modules::joystick
