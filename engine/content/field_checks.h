#pragma once

#include <fmt/format.h>

#include <string>
#include <type_traits>

#include "engine/content/type_registry.h"

// Ready-made value checks for registered fields:
//   registry.Record<Row>("Row").Required("cooldown", &Row::cooldown, checks::Positive<float>());
namespace engine::checks {

// Above zero: a duration or cooldown of zero or less would act on every frame.
template <class T>
FieldCheck<T> Positive() {
  static_assert(std::is_arithmetic_v<T>);
  return [](const T& value) -> std::string {
    if (value > T{0}) return {};
    return fmt::format("must be greater than 0, got {}", value);
  };
}

// Zero or more: a cost, a delay or an amount below zero turns the rule it feeds around.
template <class T>
FieldCheck<T> NotNegative() {
  static_assert(std::is_arithmetic_v<T>);
  return [](const T& value) -> std::string {
    if (value >= T{0}) return {};
    return fmt::format("must not be negative, got {}", value);
  };
}

// Above zero and at most `max`: a count of things the game makes, where zero stalls the
// venue and an absurd number eats memory without bound.
template <class T>
FieldCheck<T> PositiveUpTo(T max) {
  static_assert(std::is_arithmetic_v<T>);
  return [max](const T& value) -> std::string {
    if (!(value > T{0})) return fmt::format("must be greater than 0, got {}", value);
    if (value > max) return fmt::format("must be at most {}, got {}", max, value);
    return {};
  };
}

// Zero up to `max`: a count that may be empty but not absurd.
template <class T>
FieldCheck<T> UpTo(T max) {
  static_assert(std::is_arithmetic_v<T>);
  return [max](const T& value) -> std::string {
    if (value < T{0}) return fmt::format("must not be negative, got {}", value);
    if (value > max) return fmt::format("must be at most {}, got {}", max, value);
    return {};
  };
}

// The most of one kind of thing a content file may ask the game to make or hold at once.
inline constexpr int kMaxContentCount = 10000;

}  // namespace engine::checks
