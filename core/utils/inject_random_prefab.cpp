/*
 * Instantiates one randomly picked template under the owner with a neutral local transform, then
 * removes this component whether or not anything was placed.
 */
#include "core/utils/inject_random_prefab.h"

#include "core/utils/helper.h"
#include "engine/log/log.h"
#include "engine/objects/game_object.h"
#include "engine/world/world.h"

namespace core::utils {

void InjectRandomPrefab::OnCreate() {
  const engine::Handle<engine::Template> pick = Helper::GetRandomItem(variants);
  // A slot that was never assigned is passed over silently; only a template that has since died is
  // logged.
  if (pick.Assigned() && !pick.Alive()) {
    engine::Log::Error("InjectRandomPrefab: the chosen variant has been destroyed", Owner().Path());
  }
  // With no variants there is nothing to place.
  if (const engine::Template* variant = pick.Get()) {
    engine::GameObject& child = GetWorld().Instantiate(*variant, &Owner());
    child.Tf().SetLocalPosition(engine::kVec3Zero);
    child.Tf().SetLocalRotation(engine::QuatIdentity());
    child.Tf().SetLocalScale(engine::kVec3One);
  }
  // Destroys the component alone, since the owner must stay as the child's parent.
  GetWorld().Destroy(*this);
}

}  // namespace core::utils
