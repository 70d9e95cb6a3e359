#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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
    if (const Entry* cached = Find(Kind::kComponent, typeid(T))) return cached->template As<T>();
    if (T* found = Owner().GetComponent<T>()) {
      Keep(Entry::Of(Kind::kComponent, typeid(T), found));
      return found;
    }
    if (!createNew) return nullptr;
    return &Owner().AddComponent<Created>();
  }

  // The nearest T on this object or an ancestor, inactive ones included.
  template <class T>
  T* ResolveParent() {
    if (const Entry* cached = Find(Kind::kParent, typeid(T))) return cached->template As<T>();
    T* found = Owner().GetComponentInParent<T>(true);
    Keep(Entry::Of(Kind::kParent, typeid(T), found));
    return found;
  }

  // The first T on this object or a descendant, inactive ones included.
  template <class T>
  T* ResolveChild() {
    if (const Entry* cached = Find(Kind::kChild, typeid(T))) return cached->template As<T>();
    T* found = Owner().GetComponentInChildren<T>(true);
    Keep(Entry::Of(Kind::kChild, typeid(T), found));
    return found;
  }

 private:
  enum class Kind : std::uint8_t { kComponent, kParent, kChild };

  // A cached answer: the object (to tell whether it is still alive) and the typed pointer.
  struct Entry {
    const std::type_info* type = nullptr;
    Kind kind = Kind::kComponent;
    engine::Handle<engine::Tracked> life;
    void* typed = nullptr;

    template <class T>
    static Entry Of(Kind kind, const std::type_info& type, T* found) {
      Entry e;
      e.type = &type;
      e.kind = kind;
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
    bool Answers(Kind k, const std::type_info& t) const { return kind == k && *type == t; }
  };

  // A behaviour asks for a handful of types: a short list beats hashing the type's name.
  // The first few answers live in the behaviour itself, so that a pooled object's first
  // lookups, often made in the middle of play, take nothing from the heap.
  const Entry* Find(Kind kind, const std::type_info& type) const {
    for (std::size_t i = 0; i < inlineCount_; ++i) {
      if (inline_[i].Answers(kind, type)) return &inline_[i];
    }
    for (const Entry& e : more_) {
      if (e.Answers(kind, type)) return &e;
    }
    return nullptr;
  }
  void Keep(Entry entry) {
    if (inlineCount_ < inline_.size()) {
      inline_[inlineCount_++] = std::move(entry);
    } else {
      more_.push_back(std::move(entry));
    }
  }

  std::array<Entry, 3> inline_;
  std::uint8_t inlineCount_ = 0;
  std::vector<Entry> more_;
};

}  // namespace core::mvvm
