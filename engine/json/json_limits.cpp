/*
 * Scans JSON text once, character by character, and reports the first limit it exceeds, size or
 * nesting depth. Strings, and comments when asked for, are stepped over so that their brackets do
 * not count. It is no syntax check: a ] closes a { as far as the depth goes.
 */
#include "engine/json/json_limits.h"

#include <fmt/format.h>

namespace engine {

std::optional<std::string> JsonLimitProblem(std::string_view text, bool comments) {
  if (text.size() > kMaxJsonBytes) {
    return fmt::format("larger than {} MiB", kMaxJsonBytes >> 20);
  }
  std::size_t depth = 0;
  std::size_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      lineStart = i + 1;
    } else if (c == '"') {
      // Skips the string; an escaped quote does not end it.
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] == '\\') ++i;
      }
    } else if (comments && c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i + 1 < text.size() && text[i + 1] != '\n') ++i;
    } else if (comments && c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      for (i += 2; i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/'); ++i) {
        if (text[i] == '\n') {
          ++line;
          lineStart = i + 1;
        }
      }
      ++i;
    } else if (c == '[' || c == '{') {
      // With a limit of 128, the 129th bracket open at once is the one reported.
      if (++depth > kMaxJsonDepth) {
        return fmt::format("line {}, column {}: nested deeper than {} levels", line,
                           i - lineStart + 1, kMaxJsonDepth);
      }
    } else if ((c == ']' || c == '}') && depth > 0) {
      // The test above keeps a stray closing bracket from wrapping the unsigned depth.
      --depth;
    }
  }
  return std::nullopt;
}

}  // namespace engine
