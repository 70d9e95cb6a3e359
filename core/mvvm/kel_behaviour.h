#pragma once

#include <typeindex>
#include <unordered_map>

#include "engine/objects/component.h"
#include "engine/objects/game_object.h"
#include "engine/objects/tracked.h"

namespace core::mvvm {

// Base of the game's components: cached lookups of components on the same object, above
// it and below it. A lookup is done once per type; the answer (even "nothing" for parents
// and children) stays for the life of the behaviour.
class KelBehaviour : public engine::Component {
 public:
  engine::Transform& Tf() const { return OwnerTf(); }

  // The T on this object; with `createNew` one is added when there is none (not cached
  // then: the next call finds it and caches it).
  template <class T, class Created = T>
  T* ResolveComponent(bool createNew) {
    if (auto it = componentStorage_.find(typeid(T)); it != componentStorage_.end()) {
      return it->second.template As<T>();
    }
    if (T* found = Owner().GetComponent<T>()) {
      componentStorage_.emplace(typeid(T), Entry::Of(found));
      return found;
    }
    if (!createNew) return nullptr;
    return &Owner().AddComponent<Created>();
  }

  // The nearest T on this object or an ancestor, inactive ones included.
  template <class T>
  T* ResolveParent() {
    if (auto it = parentStorage_.find(typeid(T)); it != parentStorage_.end()) {
      return it->second.template As<T>();
    }
    T* found = Owner().GetComponentInParent<T>(true);
    parentStorage_.emplace(typeid(T), Entry::Of(found));
    return found;
  }

  // The first T on this object or a descendant, inactive ones included.
  template <class T>
  T* ResolveChild() {
    if (auto it = childStorage_.find(typeid(T)); it != childStorage_.end()) {
      return it->second.template As<T>();
    }
    T* found = Owner().GetComponentInChildren<T>(true);
    childStorage_.emplace(typeid(T), Entry::Of(found));
    return found;
  }

 private:
  // A cached answer: the object (to tell whether it is still alive) and the typed pointer.
  struct Entry {
    engine::Handle<engine::Tracked> life;
    void* typed = nullptr;

    template <class T>
    static Entry Of(T* found) {
      Entry e;
      if (found != nullptr) {
        e.life = engine::Handle<engine::Tracked>(dynamic_cast<engine::Tracked*>(found));
        e.typed = static_cast<void*>(found);
      }
      return e;
    }
    template <class T>
    T* As() const {
      return life.Alive() ? static_cast<T*>(typed) : nullptr;
    }
  };

  std::unordered_map<std::type_index, Entry> componentStorage_;
  std::unordered_map<std::type_index, Entry> parentStorage_;
  std::unordered_map<std::type_index, Entry> childStorage_;
};

}  // namespace core::mvvm
