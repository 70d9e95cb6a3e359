#pragma once

#include <map>

#include "core/dependency_management/single_container.h"
#include "core/mvvm/kel_behaviour.h"
#include "core/mvvm/listener.h"
#include "engine/input/input.h"

namespace modules::joystick {

// Hardware-key shortcuts: one action per key. Each frame the first key in key order that
// went down runs its action; at most one action runs per frame.
class ServiceInputKey : public core::mvvm::KelBehaviour {
 public:
  // An action with an identity (owner + operation), so its owner can release it with one
  // made afresh.
  using Action = core::mvvm::Listener<>;

  static core::dependency_management::SingleContainer<ServiceInputKey>& Container();

  // Sets `listener` as the action of `key`, replacing any earlier one.
  void Register(engine::Key key, Action listener);
  // Removes the entry of `key` when its action is `listener`; otherwise changes nothing.
  void Release(engine::Key key, const Action& listener);

  const std::map<engine::Key, Action>& Listeners() const { return listeners_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  std::map<engine::Key, Action> listeners_;
};

}  // namespace modules::joystick
