/*
 * Turns repeated inside-or-outside results into writes to named bools on the actor's view model,
 * made only when a result changes, and caches the bools it has found.
 */
#include "modules/triggers/bind_toggle_on_hitbox.h"

#include "core/dependency_management/kel_locator.h"

namespace modules::triggers {

core::dependency_management::EntitySet<BindToggleOnHitbox>& BindToggleOnHitbox::Set() {
  return core::dependency_management::KelLocator::Set<BindToggleOnHitbox>();
}

void BindToggleOnHitbox::Tick(bool contains, const std::string& propertyName) {
  // A new name starts as false, so a first result of false writes nothing and a first true is
  // written.
  auto [entry, added] = status.try_emplace(propertyName, false);
  static_cast<void>(added);
  if (entry->second == contains) return;
  entry->second = contains;
  if (auto* data = GetObservable(propertyName)) data->SetValue(contains);
}

core::mvvm::ObservableData<bool>* BindToggleOnHitbox::GetObservable(
    const std::string& propertyName) {
  if (auto it = observableCache.find(propertyName); it != observableCache.end()) {
    // The data pointer is valid only while its view model lives. A stale entry must be erased,
    // because the emplace below would not replace it.
    if (it->second.owner.Alive()) return it->second.data;
    observableCache.erase(it);
  }
  core::mvvm::AViewModel* vm = VM();
  if (vm == nullptr) return nullptr;
  core::mvvm::ObservableData<bool>* data = vm->GetData<bool>(propertyName);
  if (data == nullptr) return nullptr;  // warned by the lookup; tried again next time
  observableCache.emplace(propertyName, CachedBool{engine::Handle<engine::Tracked>(vm), data});
  return data;
}

void BindToggleOnHitbox::OnEnable() {
  Set().Add(engine::Handle<BindToggleOnHitbox>(this));
}

void BindToggleOnHitbox::OnDisable() {
  Set().Remove(engine::Handle<BindToggleOnHitbox>(this));
}

}  // namespace modules::triggers
