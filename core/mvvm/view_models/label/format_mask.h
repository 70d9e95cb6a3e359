#pragma once

#include <string>
#include <string_view>

namespace core::mvvm::view_models::label {

// `mask` with every {0} (also with a format part, {0:...}) replaced by `value`, and the
// escapes {{ and }} turned into single braces. Anything else, an unknown placeholder
// included, is copied as written: a typing slip in a mask shows on screen instead of
// blanking the label.
std::string FormatMask(std::string_view mask, std::string_view value);
// The same into `out`, which keeps its room.
void FormatMaskInto(std::string& out, std::string_view mask, std::string_view value);

}  // namespace core::mvvm::view_models::label
