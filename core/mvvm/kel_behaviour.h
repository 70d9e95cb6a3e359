#pragma once

#include <typeinfo>
#include <vector>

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
    if (const Entry* cached = Find(componentStorage_, typeid(T))) return cached->template As<T>();
    if (T* found = Owner().GetComponent<T>()) {
      componentStorage_.push_back(Entry::Of(typeid(T), found));
      return found;
    }
    if (!createNew) return nullptr;
    return &Owner().AddComponent<Created>();
  }

  // The nearest T on this object or an ancestor, inactive ones included.
  template <class T>
  T* ResolveParent() {
    if (const Entry* cached = Find(parentStorage_, typeid(T))) return cached->template As<T>();
    T* found = Owner().GetComponentInParent<T>(true);
    parentStorage_.push_back(Entry::Of(typeid(T), found));
    return found;
  }

  // The first T on this object or a descendant, inactive ones included.
  template <class T>
  T* ResolveChild() {
    if (const Entry* cached = Find(childStorage_, typeid(T))) return cached->template As<T>();
    T* found = Owner().GetComponentInChildren<T>(true);
    childStorage_.push_back(Entry::Of(typeid(T), found));
    return found;
  }

 private:
  // A cached answer: the object (to tell whether it is still alive) and the typed pointer.
  struct Entry {
    const std::type_info* type = nullptr;
    engine::Handle<engine::Tracked> life;
    void* typed = nullptr;

    template <class T>
    static Entry Of(const std::type_info& type, T* found) {
      Entry e;
      e.type = &type;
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

  // A behaviour asks for a handful of types: a short list beats hashing the type's name.
  static const Entry* Find(const std::vector<Entry>& storage, const std::type_info& type) {
    for (const Entry& e : storage) {
      if (*e.type == type) return &e;
    }
    return nullptr;
  }

  std::vector<Entry> componentStorage_;
  std::vector<Entry> parentStorage_;
  std::vector<Entry> childStorage_;
};

}  // namespace core::mvvm
