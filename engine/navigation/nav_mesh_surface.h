#pragma once

#include "engine/navigation/nav_mesh_settings.h"
#include "engine/objects/component.h"

namespace engine {

// The scene's settings for building its navigation mesh; without one the defaults of
// NavMeshSettings apply. The first active one wins.
class NavMeshSurface : public Component {
 public:
  float cellSize = NavMeshSettings{}.cellSize;
  float cellHeight = NavMeshSettings{}.cellHeight;
  float agentRadius = NavMeshSettings{}.agentRadius;
  float agentHeight = NavMeshSettings{}.agentHeight;
  float agentMaxClimb = NavMeshSettings{}.agentMaxClimb;
  float agentMaxSlope = NavMeshSettings{}.agentMaxSlope;

  NavMeshSettings Settings() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
