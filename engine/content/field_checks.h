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

}  // namespace engine::checks
