/*
 * Ties an obstacle box to the world's navigation: enabling registers it, disabling unregisters it,
 * and the rebuild check reads its bounds and stamp, taken from the owner's transform.
 */
#include "engine/navigation/nav_mesh_obstacle.h"

#include "engine/navigation/nav_box.h"
#include "engine/navigation/navigation_world.h"
#include "engine/world/world.h"

namespace engine {

Bounds NavMeshObstacle::WorldBounds() const {
  return NavBoxWorldBounds(OwnerTf(), center, size);
}

BoxStamp NavMeshObstacle::Stamp() const {
  return BoxStamp::Of(OwnerTf(), center, size);
}

void NavMeshObstacle::OnEnable() {
  GetWorld().Navigation().Register(*this);
}
void NavMeshObstacle::OnDisable() {
  GetWorld().Navigation().Unregister(*this);
}

}  // namespace engine
