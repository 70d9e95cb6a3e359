#pragma once

#include "core/dependency_management/entity_set.h"
#include "core/mvvm/kel_behaviour.h"
#include "engine/objects/game_object.h"
#include "engine/objects/tracked.h"
#include "engine/physics/box_collider.h"

namespace modules::player {

// A floor area in which the character's body turns toward `lookTarget`, even standing
// still (a till, a machine). Its box collider is on its own object.
class LookOverrideArea : public core::mvvm::KelBehaviour {
 public:
  // Configuration.
  engine::Handle<engine::GameObject> lookTarget;

  static core::dependency_management::EntitySet<LookOverrideArea>& Set();

  engine::BoxCollider* Collider() { return ResolveComponent<engine::BoxCollider>(false); }
  // Whether the collider's world box holds `point`.
  bool Contains(const engine::Vec3& point);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace modules::player
