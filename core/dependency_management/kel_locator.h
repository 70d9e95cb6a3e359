#pragma once

#include "core/dependency_management/entity_set.h"
#include "core/dependency_management/single_container.h"
#include "engine/objects/tracked.h"
#include "engine/world/world_state.h"

namespace core::dependency_management {

// Where services and entities are found by type. The key is the exact type the caller
// names, not the object's class: an interface can be a key, and one object may register
// under several keys. Each key gets one slot and one set per world, made on first use and
// kept until the world ends; the forms without a world reach the current one
// (engine::World::Current).
class KelLocator {
 public:
  KelLocator() = delete;

  template <class TInstance>
  class Storage {
   public:
    static SingleContainer<TInstance>& Single() { return Current().single_; }
    static EntitySet<TInstance>& Set() { return Current().set_; }
    static Storage& Current() { return engine::CurrentState().Get<Storage>(); }
    static Storage& Of(engine::World& world) { return engine::StateOf(world).Get<Storage>(); }

    SingleContainer<TInstance>& SingleSlot() { return single_; }
    EntitySet<TInstance>& EntitySlot() { return set_; }

   private:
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

  // The same in a given world, for code that holds its world (and may run outside it).
  template <class TInstance>
  static EntitySet<TInstance>& Set(engine::World& world) {
    return Storage<TInstance>::Of(world).EntitySlot();
  }
  template <class TInstance>
  static SingleContainer<TInstance>& Single(engine::World& world) {
    return Storage<TInstance>::Of(world).SingleSlot();
  }
};

}  // namespace core::dependency_management
