#pragma once

#include <map>
#include <string>

#include "core/dependency_management/entity_set.h"
#include "core/mvvm/a_view_model.h"
#include "core/mvvm/kel_behaviour.h"
#include "core/mvvm/observable_data.h"
#include "engine/objects/tracked.h"

namespace modules::triggers {

// An actor that toggle areas can flag: while it stands in an area, the bool the area names
// on the actor's view model is true.
class BindToggleOnHitbox : public core::mvvm::KelBehaviour {
 public:
  static core::dependency_management::EntitySet<BindToggleOnHitbox>& Set();

  core::mvvm::AViewModel* VM() { return ResolveParent<core::mvvm::AViewModel>(); }

  // Writes `contains` into the named bool when it differs from the last result for it.
  void Tick(bool contains, const std::string& propertyName);
  // The named bool on the view model, looked up once it exists; nothing when it is missing.
  core::mvvm::ObservableData<bool>* GetObservable(const std::string& propertyName);

  // The last result written for each name seen.
  const std::map<std::string, bool, std::less<>>& Status() const { return status; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // A found bool and the view model that owns it: it dies with its owner.
  struct CachedBool {
    engine::Handle<engine::Tracked> owner;
    core::mvvm::ObservableData<bool>* data = nullptr;
  };

  std::map<std::string, CachedBool, std::less<>> observableCache;
  std::map<std::string, bool, std::less<>> status;
};

}  // namespace modules::triggers
