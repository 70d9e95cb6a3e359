#pragma once

#include "engine/math/vec.h"
#include "engine/objects/transform.h"

namespace modules::camera {

// One frame's turn of the billboards: every one takes the camera's world rotation.
struct LookCameraJob {
  engine::Quat Rotation = engine::QuatIdentity();

  void Execute(engine::Transform& billboard) const { billboard.SetRotation(Rotation); }
};

}  // namespace modules::camera
