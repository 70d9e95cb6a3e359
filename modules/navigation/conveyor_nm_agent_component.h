#pragma once

#include "core/dependency_management/entity_set.h"
#include "core/mvvm/kel_behaviour.h"
#include "engine/math/vec.h"

namespace engine {
class NavAgent;
}

namespace modules::navigation {

// Marks an actor whose navigation agent walkways may carry.
class ConveyorNMAgentComponent : public core::mvvm::KelBehaviour {
 public:
  static core::dependency_management::EntitySet<ConveyorNMAgentComponent>& Set();

  // The agent on this object; null when there is none.
  engine::NavAgent* Agent();
  engine::Vec3 Position() const;
  // A relative move of the agent, kept on the mesh.
  void Translate(const engine::Vec3& direction);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace modules::navigation
