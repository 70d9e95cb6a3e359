#pragma once

#include <vector>

#include "core/dependency_management/entity_set.h"
#include "core/mvvm/a_view_model.h"
#include "core/mvvm/kel_behaviour.h"
#include "engine/math/vec.h"
#include "engine/objects/tracked.h"

namespace modules::triggers {

class TriggerArea;

// An actor that operates floor areas. Once a frame it tests its own position against the
// world boxes of the enabled areas around it and emits Enter, Stay and Exit on them.
class TriggerInvoker : public core::mvvm::KelBehaviour {
 public:
  static core::dependency_management::EntitySet<TriggerArea>& Hitboxes();

  // Position at the end of the last complete update, and the change between the last two.
  engine::Vec3 LastPos{0.0f};
  engine::Vec3 DeltaPos{0.0f};

  // The actor's view model, by which area handlers address it.
  core::mvvm::AViewModel* VM() { return ResolveParent<core::mvvm::AViewModel>(); }

  // The areas this invoker stands in (entered and not yet exited), in the order entered.
  const std::vector<engine::Handle<TriggerArea>>& PendingBoxes() const { return _pendingBoxes; }
  bool IsInside(const TriggerArea& area) const;

 protected:
  void OnUpdate() override;

 private:
  void TestAreas(const engine::Vec3& position);
  // Gives one area that left the registry its Exit; true when there was one.
  bool ResolveStale();
  bool Pending(const engine::Handle<TriggerArea>& area) const;
  void RemovePending(const engine::Handle<TriggerArea>& area);

  std::vector<engine::Handle<TriggerArea>> _pendingBoxes;
  // The areas this frame's test visits, as they stood when it began, kept to spare an
  // allocation a frame. Handlers may change the registry (or walk it) while the test runs.
  std::vector<int> candidates_;
  std::vector<engine::Handle<TriggerArea>> snapshot_;
};

}  // namespace modules::triggers
