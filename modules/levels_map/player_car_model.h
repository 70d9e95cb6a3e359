#pragma once

#include <vector>

#include "core/mvvm/a_view_model.h"
#include "core/mvvm/observable_data.h"
#include "core/mvvm/property_table.h"
#include "engine/math/vec.h"
#include "engine/objects/subscription.h"
#include "engine/objects/tracked.h"
#include "engine/presentation/renderer.h"

namespace modules::levels_map {

// A car on the map: parked at a venue, or the player's own car at the venue being played.
// Hiding it switches its renderers off; the object stays active.
class PlayerCarModel : public core::mvvm::AViewModel {
 public:
  core::mvvm::ObservableData<bool> Visible{false};

  const engine::Vec3& DefaultLocalPosition() const { return defaultLocalPosition_; }
  const engine::Quat& DefaultLocalRotation() const { return defaultLocalRotation_; }

  // Back to the pose it had when it was made.
  void Restore();

  static const core::mvvm::PropertyTable& Table();
  const core::mvvm::PropertyTable& Properties() const override { return Table(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  std::vector<engine::Handle<engine::Renderer>> _renderers;
  engine::Vec3 defaultLocalPosition_{0.0f};
  engine::Quat defaultLocalRotation_ = engine::QuatIdentity();
  engine::Subscription visible_;
};

}  // namespace modules::levels_map
