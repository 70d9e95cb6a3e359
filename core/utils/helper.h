#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <ranges>

#include "engine/math/vec.h"
#include "engine/objects/game_object.h"
#include "engine/objects/transform.h"
#include "engine/world/world_random.h"

namespace core::utils {

// Small geometric and random helpers shared by every module. Distances are measured on
// the ground plane: height never counts.
class Helper {
 public:
  Helper() = delete;

  static float SqrDistance(const engine::Vec3& a, const engine::Vec3& b);
  static float SqrDistance(const engine::Transform& a, const engine::Transform& b);
  // Strictly closer than `distance` on the ground plane.
  static bool WithinRadius(const engine::Vec3& a, const engine::Vec3& b, float distance);
  static bool WithinRadius(const engine::Transform& a, const engine::Transform& b, float distance);

  // True with probability `p`, from the engine's global generator.
  static bool Chance(float p);

  // The arc of a flying item: a straight line at `pt` (clamped to 0..1) lifted by
  // 4 × height × pt × (1 − pt), which peaks at `height` half way.
  static engine::Vec3 LerpParabolic(const engine::Vec3& from, const engine::Vec3& to, float pt,
                                    float height);

  // The current world's generator of picks from collections.
  static engine::Random& Rnd() { return engine::PickRandom(); }

  // An element at a uniform index, or the type's default for an empty collection.
  template <std::ranges::sized_range C>
  static std::ranges::range_value_t<C> GetRandomItem(const C& collection) {
    const auto count = static_cast<int>(std::ranges::size(collection));
    if (count <= 0) return {};
    return *std::ranges::next(std::ranges::begin(collection), Rnd().Range(0, count));
  }

  // The element at `index` clamped to the collection, so that levels past a table repeat
  // its last row and negative ones use the first. The type's default when there is none.
  template <std::ranges::sized_range C>
  static std::ranges::range_value_t<C> ElementAtClamped(const C& collection, int index) {
    const auto count = static_cast<int>(std::ranges::size(collection));
    if (count <= 0) return {};
    return *std::ranges::next(std::ranges::begin(collection), std::clamp(index, 0, count - 1));
  }
  template <std::ranges::sized_range C>
  static std::ranges::range_value_t<C> ElementAtClamped(const C* collection, int index) {
    if (collection == nullptr) return {};
    return ElementAtClamped(*collection, index);
  }

  // The object's T, added when it has none.
  template <class T>
  static T& GetOrAddComponent(engine::GameObject& object) {
    if (T* found = object.GetComponent<T>()) return *found;
    return object.AddComponent<T>();
  }
};

}  // namespace core::utils
