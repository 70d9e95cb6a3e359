/*
 * Packs the component's fields into a NavMeshSettings by position, so their order must match that
 * struct, and registers with the world's navigation while enabled.
 */
#include "engine/navigation/nav_mesh_surface.h"

#include "engine/navigation/navigation_world.h"
#include "engine/world/world.h"

namespace engine {

NavMeshSettings NavMeshSurface::Settings() const {
  return NavMeshSettings{cellSize,    cellHeight,    agentRadius,
                         agentHeight, agentMaxClimb, agentMaxSlope};
}

void NavMeshSurface::OnEnable() {
  GetWorld().Navigation().Register(*this);
}
void NavMeshSurface::OnDisable() {
  GetWorld().Navigation().Unregister(*this);
}

}  // namespace engine
