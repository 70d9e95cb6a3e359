#pragma once

#include <vector>

#include "core/dependency_management/single_container.h"
#include "core/mvvm/kel_behaviour.h"
#include "engine/math/vec.h"
#include "engine/objects/tracked.h"
#include "engine/presentation/material.h"

namespace modules::conveyor {

// Makes the belts look as if they run: slides the main texture of the belt materials
// along `dir` every frame. The offset lives in two named values of each material, which
// the renderer adds to the main texture's coordinates.
class ServiceConveyorTextureScroller : public core::mvvm::KelBehaviour {
 public:
  static constexpr const char* kOffsetX = "_MainTexOffsetX";
  static constexpr const char* kOffsetY = "_MainTexOffsetY";

  // Configuration.
  std::vector<engine::Handle<engine::Material>> scrollable;
  engine::Vec2 dir{0.0f};  // texture units per second

  static core::dependency_management::SingleContainer<ServiceConveyorTextureScroller>& Container();

  static engine::Vec2 Offset(const engine::Material& material);

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  // The materials are shared assets: they are left as they were found, at rest.
  void OnDestroy() override;
};

}  // namespace modules::conveyor
