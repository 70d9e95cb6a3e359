#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/objects/component.h"
#include "engine/objects/game_object.h"

namespace render {

// Tells which of the `Kinds` a component is, working it out with dynamic_cast once per
// concrete type and keeping the answer: the collectors look at every component of the
// scene every frame, and a failed cast walks the class tree, comparing names, each time.
template <class... Kinds>
class ComponentSieve {
 public:
  static_assert(sizeof...(Kinds) <= 32);

  template <class T>
  static constexpr std::uint32_t Bit() {
    std::uint32_t bit = 1;
    std::uint32_t found = 0;
    ((found |= std::is_same_v<T, Kinds> ? bit : 0u, bit <<= 1), ...);
    static_assert((std::is_same_v<T, Kinds> || ...), "not one of the sieve's kinds");
    return found;
  }

  // Bit<K>() is set for every K the component is; 0 for a destroyed one.
  std::uint32_t Of(const engine::Component& component) const {
    if (component.MarkedDestroyed()) return 0;
    const std::type_info* type = &typeid(component);
    if (const auto found = known_.find(type); found != known_.end()) return found->second;
    std::uint32_t bits = 0;
    ((bits |= dynamic_cast<const Kinds*>(&component) != nullptr ? Bit<Kinds>() : 0u), ...);
    known_.emplace(type, bits);
    return bits;
  }

  // Points `slot` at `component` when it is still empty and `kinds` (the component's
  // bits) say it is a T: how a walk keeps the first of each kind.
  template <class T>
  static void Keep(const T*& slot, const engine::Component& component, std::uint32_t kinds) {
    if (slot == nullptr && (kinds & Bit<T>()) != 0) slot = &static_cast<const T&>(component);
  }

  // The object's first live component of kind T (a component is exactly of a known kind
  // once its bit is set, so the cast is a plain one), or nullptr.
  template <class T>
  const T* First(const engine::GameObject& object) const {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
      const engine::Component& c = object.ComponentAt(i);
      if ((Of(c) & Bit<T>()) != 0) return &static_cast<const T&>(c);
    }
    return nullptr;
  }

 private:
  mutable std::unordered_map<const std::type_info*, std::uint32_t> known_;
};

}  // namespace render
