#pragma once

#include "engine/math/bounds.h"
#include "engine/math/vec.h"
#include "engine/objects/box_stamp.h"
#include "engine/objects/component.h"

namespace engine {

// A box that agents walk around: the floor under it and within the agent radius of it is
// cut out of the navigation mesh while it is active and enabled.
class NavMeshObstacle : public Component {
 public:
  Vec3 center{0.0f};
  Vec3 size{1.0f};

  Bounds WorldBounds() const;
  BoxStamp Stamp() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
