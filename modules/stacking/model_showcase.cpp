/*
 * Keeps the enabled showcases in a shared set and counts the open ones by walking it on request.
 * No count is cached, so a changed level shows in the next call.
 */
#include "modules/stacking/model_showcase.h"

#include "core/dependency_management/kel_locator.h"
#include "modules/stacking/stackables/model_stackable_batch.h"

namespace modules::stacking {

core::dependency_management::EntitySet<ModelShowcase>& ModelShowcase::Set() {
  return core::dependency_management::KelLocator::Set<ModelShowcase>();
}

bool ModelShowcase::Open() const {
  // A showcase without a node is not open, even when enabled.
  const core::mvvm::ObservableData<int>* level = NodeLevel();
  return IsActiveAndEnabled() && level != nullptr && level->Value() > 0;
}

int ModelShowcase::OpenCount() {
  int open = 0;
  for (const engine::Handle<ModelShowcase>& handle : Set().List()) {
    if (const ModelShowcase* showcase = handle.Get(); showcase != nullptr && showcase->Open()) {
      ++open;
    }
  }
  return open;
}

void ModelShowcase::OnCreate() {
  // Copied once at creation; a later change of `capacity` does not reach the pile.
  if (ModelStackableBatch* shelf = batch.Get()) shelf->Capacity.SetValue(capacity);
}

void ModelShowcase::OnEnable() {
  Set().Add(engine::Handle<ModelShowcase>(this));
}

void ModelShowcase::OnDisable() {
  Set().Remove(engine::Handle<ModelShowcase>(this));
}

}  // namespace modules::stacking
