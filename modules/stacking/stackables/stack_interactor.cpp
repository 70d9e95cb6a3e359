/*
 * Keeps the enabled interactors in one shared set and, when polled with a stack, emits that stack
 * into the bound command if its position lies inside the box.
 */
#include "modules/stacking/stackables/stack_interactor.h"

#include "core/dependency_management/kel_locator.h"
#include "modules/stacking/stackables/model_stack.h"

namespace modules::stacking {

core::dependency_management::EntitySet<StackInteractor>& StackInteractor::Set() {
  return core::dependency_management::KelLocator::Set<StackInteractor>();
}

void StackInteractor::OnCreate() {
  // Looked up once: a missing property is warned about here, not at every poll.
  static_cast<void>(Command());
}

void StackInteractor::OnDestroy() {}

void StackInteractor::OnEnable() {
  Set().Add(engine::Handle<StackInteractor>(this));
}

void StackInteractor::OnDisable() {
  Set().Remove(engine::Handle<StackInteractor>(this));
}

void StackInteractor::Interact(ModelStack& stack) {
  StackChannel* channel = Bound();
  engine::BoxCollider* box = Hitbox();
  if (channel == nullptr || box == nullptr) return;
  // Only the stack's own position is tested, so a tower that merely leans over the edge of the box
  // does not signal the station.
  if (!box->WorldBounds().Contains(stack.Tf().Position())) return;
  ModelStack* payload = &stack;
  channel->Emit(payload);
}

}  // namespace modules::stacking
