/*
 * Checks the world's input on each update and destroys the whole owner, not just this component.
 */
#include "core/utils/destroy_on_any_key.h"

#include "engine/input/input.h"
#include "engine/world/world.h"

namespace core::utils {

void DestroyOnAnyKey::OnUpdate() {
  if (GetWorld().GetInput().AnyKey()) GetWorld().Destroy(Owner());
}

}  // namespace core::utils
