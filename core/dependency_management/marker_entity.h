#pragma once

#include "core/dependency_management/entity_set.h"
#include "core/dependency_management/kel_locator.h"
#include "core/mvvm/a_view_model.h"
#include "engine/objects/tracked.h"

namespace core::dependency_management {

// A view model that is a member of its class's entity set while enabled. `T` is the class
// deriving from it. A derived class that overrides OnEnable or OnDisable calls these too.
template <class T>
class MarkerEntity : public mvvm::AViewModel {
 public:
  static EntitySet<T>& Set() { return KelLocator::Set<T>(); }

 protected:
  void OnEnable() override { Set().Add(Self()); }
  void OnDisable() override { Set().Remove(Self()); }

 private:
  engine::Handle<T> Self() { return engine::Handle<T>(static_cast<T*>(this)); }
};

}  // namespace core::dependency_management
