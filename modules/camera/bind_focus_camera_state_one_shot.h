#pragma once

#include <vector>

#include "core/mvvm/a_binding.h"
#include "engine/async/task.h"
#include "engine/objects/tracked.h"

namespace modules::camera {

class CameraState;

// On each command, shows the camera state on its object for `duration` seconds of game time.
class BindFocusCameraStateOneShot : public core::mvvm::ABindingCommand<> {
 public:
  // Configuration.
  float duration = 1.0f;

  CameraState* State() { return ResolveComponent<CameraState>(false); }

  void OnCommand() override;

 protected:
  void OnDestroy() override;

 private:
  engine::Task<> ShowFor(engine::Handle<CameraState> state);

  // States focused by shows still waiting; the binding dying ends them, so that the camera
  // is not left on a building for good.
  std::vector<engine::Handle<CameraState>> showing_;
};

}  // namespace modules::camera
