#pragma once

#include "engine/math/bounds.h"
#include "engine/math/vec.h"
#include "engine/objects/box_stamp.h"
#include "engine/objects/component.h"

namespace engine {

// A box whose top face is walkable floor. While active and enabled it is part of the
// world's navigation mesh; adding, removing or moving one rebuilds the mesh.
class NavMeshFloor : public Component {
 public:
  Vec3 center{0.0f};
  Vec3 size{1.0f, 0.1f, 1.0f};

  Bounds WorldBounds() const;
  BoxStamp Stamp() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
