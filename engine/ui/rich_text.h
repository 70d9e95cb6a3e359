#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A piece of a label's text: plain characters, or an inline sprite drawn in the line
// (amounts carry the icon of their currency this way).
struct TextRun {
  enum class Kind { kText, kSprite };
  Kind kind = Kind::kText;
  std::string value;  // the characters, or the sprite's name

  bool operator==(const TextRun&) const = default;
};

// Splits `text` at its inline sprite tags, <sprite name=coin> or <sprite name="coin">.
// A tag that is not closed, or has no name, stays in the text as it was written, so a
// typing slip shows up on screen instead of swallowing the rest of the line.
std::vector<TextRun> ParseRichText(std::string_view text);

}  // namespace engine
