/*
 * Scrolls a list of materials by adding dir times the frame time to their offsets on every update.
 * The materials themselves hold the running offset, which is read back each frame, so no copy is
 * kept here. The service is attached to its container from OnCreate to OnDestroy.
 */
#include "modules/conveyor/service_conveyor_texture_scroller.h"

#include "core/dependency_management/kel_locator.h"
#include "engine/world/world.h"

namespace modules::conveyor {

core::dependency_management::SingleContainer<ServiceConveyorTextureScroller>&
ServiceConveyorTextureScroller::Container() {
  return core::dependency_management::KelLocator::Single<ServiceConveyorTextureScroller>();
}

engine::Vec2 ServiceConveyorTextureScroller::Offset(const engine::Material& material) {
  return {material.GetFloat(kOffsetX), material.GetFloat(kOffsetY)};
}

void ServiceConveyorTextureScroller::OnCreate() {
  Container().Attach(engine::Handle<ServiceConveyorTextureScroller>(this));
}

void ServiceConveyorTextureScroller::OnUpdate() {
  const engine::Vec2 step = dir * GetWorld().Time().deltaTime;
  for (const engine::Handle<engine::Material>& handle : scrollable) {
    engine::Material* material = handle.Get();
    if (material == nullptr) continue;
    // With dir.x at 0.5, a frame of 0.02 s adds 0.01. A material listed twice would move twice as
    // far, so each belongs in the list once.
    const engine::Vec2 offset = Offset(*material) + step;
    material->SetFloat(kOffsetX, offset.x);
    material->SetFloat(kOffsetY, offset.y);
  }
}

void ServiceConveyorTextureScroller::OnDestroy() {
  for (const engine::Handle<engine::Material>& handle : scrollable) {
    engine::Material* material = handle.Get();
    if (material == nullptr) continue;
    material->SetFloat(kOffsetX, 0.0f);
    material->SetFloat(kOffsetY, 0.0f);
  }
  Container().Detach(engine::Handle<ServiceConveyorTextureScroller>(this));
}

}  // namespace modules::conveyor
