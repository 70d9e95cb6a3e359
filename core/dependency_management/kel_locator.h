#pragma once

#include <functional>

#include "core/dependency_management/entity_set.h"
#include "core/dependency_management/single_container.h"
#include "engine/objects/tracked.h"

namespace core::dependency_management {

// Where services and entities are found by type. The key is the exact type the caller
// names, not the object's class: an interface can be a key, and one object may register
// under several keys. Each key gets one slot and one set for the whole process.
class KelLocator {
 public:
  KelLocator() = delete;

  template <class TInstance>
  class Storage {
   public:
    static SingleContainer<TInstance>& Single() { return Instance().single_; }
    static EntitySet<TInstance>& Set() { return Instance().set_; }

   private:
    static Storage& Instance() {
      static Storage storage;
      static const bool registered = (RegisterReset([] { storage.Reset(); }), true);
      static_cast<void>(registered);
      return storage;
    }
    void Reset() {
      single_.Clear();
      set_.Clear();
    }

    SingleContainer<TInstance> single_;
    EntitySet<TInstance> set_;
  };

  // The registered service; raises "Service <name> not registered" for an empty slot
  // unless `ignoreEmpty`. A service that died without detaching comes back dead.
  template <class TInstance>
  static engine::Handle<TInstance> Resolve(bool ignoreEmpty = false) {
    return Storage<TInstance>::Single().Resolve(ignoreEmpty);
  }
  template <class TInstance>
  static EntitySet<TInstance>& Set() {
    return Storage<TInstance>::Set();
  }
  template <class TInstance>
  static SingleContainer<TInstance>& Single() {
    return Storage<TInstance>::Single();
  }

  // Empties every slot and set made so far; their listeners hear of it. For a world that
  // ends while the process goes on (tests run many), so nothing of it stays registered.
  static void Reset();

 private:
  static void RegisterReset(std::function<void()> reset);
};

}  // namespace core::dependency_management
