#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/game_object.h"

namespace render {

// Tells which of the `Kinds` a component is, working it out with dynamic_cast once per
// concrete type and keeping the answer: the collectors look at every component of the
// scene every frame, and a failed cast walks the class tree, comparing names, each time.
// The answers sit in a small open table keyed by the type's address, so that a look costs
// a multiply and a probe or two rather than a hash map's division and node chase.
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
    if (!slots_.empty()) {
      for (std::size_t i = SlotOf(type);; i = (i + 1) & (slots_.size() - 1)) {
        if (slots_[i].type == type) return slots_[i].bits;
        if (slots_[i].type == nullptr) break;
      }
    }
    std::uint32_t bits = 0;
    ((bits |= dynamic_cast<const Kinds*>(&component) != nullptr ? Bit<Kinds>() : 0u), ...);
    Remember(type, bits);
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
  struct Slot {
    const std::type_info* type = nullptr;  // nullptr: free
    std::uint32_t bits = 0;
  };

  std::size_t SlotOf(const std::type_info* type) const {
    // Fibonacci hashing: the high bits of the product spread addresses that share their
    // low ones.
    const auto mixed = reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(mixed >> 32) & (slots_.size() - 1);
  }

  void Remember(const std::type_info* type, std::uint32_t bits) const {
    // At most half full, so that a miss ends at a free slot soon.
    if ((count_ + 1) * 2 > slots_.size()) {
      std::vector<Slot> old(slots_.empty() ? 64 : slots_.size() * 2);
      old.swap(slots_);
      count_ = 0;
      for (const Slot& slot : old) {
        if (slot.type != nullptr) Remember(slot.type, slot.bits);
      }
    }
    std::size_t i = SlotOf(type);
    while (slots_[i].type != nullptr) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = {type, bits};
    ++count_;
  }

  mutable std::vector<Slot> slots_;  // a power of two long
  mutable std::size_t count_ = 0;
};

}  // namespace render
