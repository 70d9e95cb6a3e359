/*
 * Ties a floor box to the world's navigation: enabling registers it, disabling unregisters it, and
 * its bounds and stamp are worked out from the owner's transform on each call.
 */
#include "engine/navigation/nav_mesh_floor.h"

#include "engine/navigation/nav_box.h"
#include "engine/navigation/navigation_world.h"
#include "engine/world/world.h"

namespace engine {

Bounds NavMeshFloor::WorldBounds() const {
  return NavBoxWorldBounds(OwnerTf(), center, size);
}

BoxStamp NavMeshFloor::Stamp() const {
  return BoxStamp::Of(OwnerTf(), center, size);
}

void NavMeshFloor::OnEnable() {
  GetWorld().Navigation().Register(*this);
}
void NavMeshFloor::OnDisable() {
  GetWorld().Navigation().Unregister(*this);
}

}  // namespace engine
