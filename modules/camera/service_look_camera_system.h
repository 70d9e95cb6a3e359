#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/mvvm/kel_behaviour.h"
#include "engine/objects/tracked.h"
#include "modules/camera/look_camera_job.h"

namespace modules::camera {

class LookCameraComponent;

// Turns every billboard toward the camera in one batch a frame, over an array rebuilt only
// when billboards joined.
//
// The batch is taken when the frame's updates begin (the camera's rotation then) and
// completed after them, on the frame thread: a billboard's world rotation depends on its
// parents, which their own components turn during the update, and the engine's transforms
// are not safe to share between threads. A few dozen labels cost microseconds.
class ServiceLookCameraSystem : public core::mvvm::KelBehaviour {
 public:
  // Billboards joined since the last rebuild (in the current world).
  static bool& IsDirty();
  // Rebuilds wait out every sixteenth frame.
  static constexpr int kRebuildSkipPeriod = 16;

  // The billboards the batch turns.
  const std::vector<engine::Handle<LookCameraComponent>>& Batch() const { return _native; }

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnDisable() override;

 private:
  void Rebuild();
  void Complete();

  // What a billboard was last turned to, and its pose's version just after: while neither
  // it nor its parents moved, the same rotation would store the same local rotation again.
  struct Turned {
    std::uint64_t version = 0;
    engine::Quat rotation = engine::QuatIdentity();
    bool done = false;
  };

  std::vector<engine::Handle<LookCameraComponent>> _native;
  std::vector<Turned> _turned;  // beside `_native`
  std::optional<LookCameraJob> _jobHandle;
};

}  // namespace modules::camera
