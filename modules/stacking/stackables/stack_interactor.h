#pragma once

#include "core/dependency_management/entity_set.h"
#include "core/mvvm/a_binding.h"
#include "engine/physics/box_collider.h"
#include "modules/stacking/stackables/stack_channel.h"

namespace modules::stacking {

class ModelStack;

// The box that links carried stacks to a station: the station's stack command named by
// `property` hears of every stack that stands inside the box when it polls. It only
// emits into the command, it never listens to it.
class StackInteractor : public core::mvvm::ABindingCommand<ModelStack*> {
 public:
  // The enabled interactors (the set every stack polls).
  static core::dependency_management::EntitySet<StackInteractor>& Set();

  // The collider on this interactor's own object.
  engine::BoxCollider* Hitbox() { return ResolveComponent<engine::BoxCollider>(false); }

  // Signals the station when the box's world bounds hold the stack's position.
  void Interact(ModelStack& stack);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace modules::stacking
