/*
 * Turns the registered billboards to the camera's rotation once a frame. `OnUpdate` records the
 * rotation as a pending job, and `OnLateUpdate` applies it to the batch, then rebuilds the batch
 * if billboards have joined. `_native` and `_turned` are parallel arrays, so they must be resized
 * together.
 */
#include "modules/camera/service_look_camera_system.h"

#include <cstring>

#include "core/dependency_management/kel_locator.h"
#include "engine/world/world.h"
#include "engine/world/world_state.h"
#include "modules/camera/look_camera_component.h"
#include "modules/camera/service_camera.h"

namespace modules::camera {

namespace {

struct BillboardsJoined {
  bool dirty = false;
};

}  // namespace

bool& ServiceLookCameraSystem::IsDirty() {
  return engine::CurrentState().Get<BillboardsJoined>().dirty;
}

void ServiceLookCameraSystem::OnStart() {
  Rebuild();
}

void ServiceLookCameraSystem::OnUpdate() {
  ServiceCamera* camera =
      core::dependency_management::KelLocator::Resolve<ServiceCamera>(true).Get();
  if (camera == nullptr) {
    // Dropping the job leaves the billboards as they were last turned.
    _jobHandle.reset();
    return;
  }
  _jobHandle = LookCameraJob{camera->Tf().Rotation()};
}

void ServiceLookCameraSystem::OnLateUpdate() {
  Complete();
  // A billboard joining in frame 32 waits until frame 33, as 32 is a multiple of 16. The flag
  // stays set meanwhile.
  if (IsDirty() && GetWorld().Time().frameCount % kRebuildSkipPeriod != 0) {
    IsDirty() = false;
    Rebuild();
  }
}

void ServiceLookCameraSystem::OnDisable() {
  _jobHandle.reset();
}

void ServiceLookCameraSystem::Rebuild() {
  const auto& members = LookCameraComponent::Set().List();
  _native.assign(members.begin(), members.end());
  // Blank records make the next batch turn each billboard afresh, since indices may now mean
  // others.
  _turned.assign(_native.size(), Turned{});
}

void ServiceLookCameraSystem::Complete() {
  if (!_jobHandle) return;
  const LookCameraJob job = *_jobHandle;
  _jobHandle.reset();
  // A billboard destroyed since the last rebuild is skipped, never touched.
  for (std::size_t i = 0; i < _native.size(); ++i) {
    LookCameraComponent* alive = _native[i].Get();
    if (alive == nullptr) continue;
    engine::Transform& tf = alive->Tf();
    Turned& turned = _turned[i];
    if (turned.done && turned.version == tf.Version() &&
        std::memcmp(&turned.rotation, &job.Rotation, sizeof(engine::Quat)) == 0) {
      continue;
    }
    job.Execute(tf);
    // The version is read after the turn, so the job's own write does not look like a move next
    // frame.
    turned = {tf.Version(), job.Rotation, true};
  }
}

}  // namespace modules::camera
