/*
 * Runs one stored action per hardware key when that key goes down. The service attaches itself to
 * its locator container on creation and detaches on destruction; in between, owners register and
 * release actions in a map that each update scans in key order.
 */
#include "modules/joystick/service_input_key.h"

#include "core/dependency_management/kel_locator.h"
#include "engine/world/world.h"

namespace modules::joystick {

core::dependency_management::SingleContainer<ServiceInputKey>& ServiceInputKey::Container() {
  return core::dependency_management::KelLocator::Single<ServiceInputKey>();
}

void ServiceInputKey::OnCreate() {
  Container().Attach(engine::Handle<ServiceInputKey>(this));
}

void ServiceInputKey::OnDestroy() {
  Container().Detach(engine::Handle<ServiceInputKey>(this));
}

void ServiceInputKey::Register(engine::Key key, Action listener) {
  listeners_[key] = std::move(listener);
}

void ServiceInputKey::Release(engine::Key key, const Action& listener) {
  const auto it = listeners_.find(key);
  // The identity check keeps an earlier owner from removing an action that has since replaced its
  // own.
  if (it != listeners_.end() && it->second.SameAs(listener)) listeners_.erase(it);
}

void ServiceInputKey::OnUpdate() {
  const engine::Input& input = GetWorld().GetInput();
  for (const auto& [key, action] : listeners_) {
    if (!input.GetKeyDown(key)) continue;
    // A copy: the action may register or release keys.
    const Action run = action;
    if (run) run();
    // Leaving at once also matters because the action may have changed the map this loop iterates
    // over.
    return;
  }
}

}  // namespace modules::joystick
