#pragma once

#include "core/dependency_management/entity_set.h"
#include "core/mvvm/kel_behaviour.h"
#include "engine/math/vec.h"

namespace engine {
class BoxCollider;
}

namespace modules::navigation {

// A moving walkway: every carried agent standing in its collider's world box is pushed
// by `direction` (world units per second) through its navigation agent.
class NMAgentConveyor : public core::mvvm::KelBehaviour {
 public:
  static core::dependency_management::EntitySet<NMAgentConveyor>& Set();

  engine::Vec3 direction{1.0f, 0.0f, 0.0f};

  // The collider on this object; null when there is none.
  engine::BoxCollider* Hitbox();

  // One frame of the walkway (scaled frame time).
  void Tick();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace modules::navigation
