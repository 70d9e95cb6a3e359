/*
 * Expands a mask in one pass from left to right, trying an escape, then a placeholder, then
 * copying one character. Inserted text is not scanned again, so braces in it stay as they are.
 */
#include "core/mvvm/view_models/label/format_mask.h"

namespace core::mvvm::view_models::label {

namespace {

// The length of a placeholder for the first argument at the start of `rest`, or 0.
std::size_t PlaceholderLength(std::string_view rest) {
  if (rest.size() < 3 || rest[0] != '{' || rest[1] != '0') return 0;
  if (rest[2] == '}') return 3;
  if (rest[2] != ':') return 0;
  const std::size_t close = rest.find('}', 3);
  // An inner brace rejects the outer match: {0:{0} with value 7 gives {0:7.
  if (close == std::string_view::npos ||
      rest.substr(3, close - 3).find('{') != std::string_view::npos) {
    return 0;
  }
  return close + 1;
}

}  // namespace

std::string FormatMask(std::string_view mask, std::string_view value) {
  std::string out;
  out.reserve(mask.size() + value.size());
  FormatMaskInto(out, mask, value);
  return out;
}

void FormatMaskInto(std::string& out, std::string_view mask, std::string_view value) {
  // Neither view may point into `out`, which is emptied before they are read.
  out.clear();
  for (std::size_t i = 0; i < mask.size();) {
    const std::string_view rest = mask.substr(i);
    // Escapes are tried first, so {{0}} gives {0}.
    if (rest.starts_with("{{") || rest.starts_with("}}")) {
      out += rest[0];
      i += 2;
    } else if (const std::size_t n = PlaceholderLength(rest); n > 0) {
      out += value;
      i += n;
    } else {
      out += rest[0];
      ++i;
    }
  }
}

}  // namespace core::mvvm::view_models::label
