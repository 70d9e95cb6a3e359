#pragma once

#include <fmt/format.h>

#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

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

// Checks the plain values found by `path` inside a composite field (see InnerCheck):
//   .Field("speed", &Conveyor::speed, {checks::Inner<float>({"levels", "*"}, Positive<float>())})
template <class E>
InnerCheck Inner(std::vector<std::string> path, FieldCheck<E> check) {
  static_assert(std::is_arithmetic_v<E>, "only numbers inside a field can be checked");
  return InnerCheck{std::move(path),
                    [check = std::move(check)](const Json& value, DecodeContext& ctx) {
                      E decoded{};
                      const std::size_t before = ctx.ErrorCount();
                      codec::Decode<E>(value, &decoded, ctx);
                      if (ctx.ErrorCount() != before) return;
                      std::string problem = check(decoded);
                      if (!problem.empty()) ctx.Error(std::move(problem));
                    }};
}

// The values under each of `keys` at `path` inside a field ({} for the field itself, {"*"}
// for every element of a list): both ends of a range, both counts of a grid.
template <class E>
std::vector<InnerCheck> EachKey(const std::vector<std::string>& path,
                                std::initializer_list<const char*> keys,
                                const FieldCheck<E>& check) {
  std::vector<InnerCheck> checks;
  for (const char* key : keys) {
    std::vector<std::string> at = path;
    at.emplace_back(key);
    checks.push_back(Inner<E>(std::move(at), check));
  }
  return checks;
}

// Both ends ("min", "max") of the range found by `path` inside a field.
template <class E>
std::vector<InnerCheck> RangeEnds(const std::vector<std::string>& path,
                                  const FieldCheck<E>& check) {
  return EachKey<E>(path, {"min", "max"}, check);
}

// The most of one kind of thing a content file may ask the game to make or hold at once.
inline constexpr int kMaxContentCount = 10000;

}  // namespace engine::checks
