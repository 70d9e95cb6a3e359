#pragma once

#include <string>
#include <vector>

#include "core/dependency_management/entity_set.h"
#include "core/mvvm/kel_behaviour.h"
#include "engine/objects/tracked.h"
#include "engine/physics/box_collider.h"

namespace modules::triggers {

class BindToggleOnHitbox;

// Sets the bool named `propertyName` on every togglable actor that stands in its box, and
// clears it when the actor leaves or the area is disabled.
class ToggleArea : public core::mvvm::KelBehaviour {
 public:
  // Configuration.
  std::string propertyName;

  static core::dependency_management::EntitySet<BindToggleOnHitbox>& Togglables();

  engine::BoxCollider* Hitbox() { return ResolveChild<engine::BoxCollider>(); }

 protected:
  // Areas stay out of tap ray casts.
  void OnCreate() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  template <class F>
  void ForEachTogglable(F&& visit);

  std::vector<engine::Handle<BindToggleOnHitbox>> snapshot_;
};

}  // namespace modules::triggers
