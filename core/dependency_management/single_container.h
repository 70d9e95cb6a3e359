#pragma once

#include <stdexcept>
#include <string>
#include <utility>

#include "core/mvvm/observable_data.h"
#include "core/mvvm/type_short_name.h"
#include "engine/objects/tracked.h"

namespace core::dependency_management {

// The slot of the one registered service of a type. It is observable, so code can listen
// for a service to appear or be replaced. The slot holds a handle: a service destroyed
// without detaching is handed out as a handle that tests dead, never as a stale object.
template <class TService>
class SingleContainer {
 public:
  using HandleType = engine::Handle<TService>;

  SingleContainer() = default;
  SingleContainer(const SingleContainer&) = delete;
  SingleContainer& operator=(const SingleContainer&) = delete;

  // Listen here; only Attach and Detach change the slot.
  mvvm::ReadOnlyObservable<HandleType>& Observable() { return observable_; }
  const mvvm::ReadOnlyObservable<HandleType>& Observable() const { return observable_; }

  // Registers `service`, replacing whatever was registered before.
  void Attach(HandleType service) { observable_.SetValue(std::move(service)); }

  // Empties the slot, but only for the registered service itself: a service that was
  // replaced cannot unregister its successor.
  void Detach(const HandleType& service) {
    if (observable_.Value().Assigned() && observable_.Value() == service) {
      observable_.SetValue(HandleType());
    }
  }

  // Empties the slot whoever holds it (a world's teardown).
  void Clear() { observable_.SetValue(HandleType()); }

  // The registered service (test it when the service may have died). An empty slot gives
  // an empty handle with `ignoreEmpty`, and raises "Service <name> not registered" without.
  HandleType Resolve(bool ignoreEmpty) const {
    const HandleType& service = observable_.Value();
    if (!service.Assigned() && !ignoreEmpty) {
      throw std::logic_error("Service " + mvvm::TypeShortName<TService>() + " not registered");
    }
    return service;
  }

 private:
  mvvm::ObservableData<HandleType> observable_;
};

}  // namespace core::dependency_management
