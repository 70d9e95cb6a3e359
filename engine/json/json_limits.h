#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Every JSON text the game reads from outside (content, remote values, stored values) is
// held to these before it is parsed, so that a hostile file cannot exhaust the stack in
// the copies and walks that follow the parse, nor memory.
inline constexpr std::size_t kMaxJsonDepth = 128;
inline constexpr std::size_t kMaxJsonBytes = std::size_t{16} << 20;

// Why `text` must not be parsed ("line 3, column 14: nested deeper than 128 levels"), or
// nothing when it may. One pass without recursion; brackets inside strings (and, when
// `comments`, inside // and /* */ comments) do not count.
std::optional<std::string> JsonLimitProblem(std::string_view text, bool comments = false);

}  // namespace engine
