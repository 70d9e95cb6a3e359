#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

namespace engine {

class TypeRegistry;

// A line or block of text, tinted by the graphic's colour, with inline sprite tags.
// Canvas labels and labels floating in the venue use the same record.
class TextLabel final : public Graphic {
 public:
  enum class Alignment { kLeft, kCenter, kRight };

  const std::string& Text() const { return text_; }
  // Copied into the kept text, which keeps its room.
  void SetText(std::string_view text) { text_.assign(text); }
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  Alignment GetAlignment() const { return alignment_; }
  void SetAlignment(Alignment alignment) { alignment_ = alignment; }
  // Without rich text the tags are shown as they are written.
  bool RichText() const { return richText_; }
  // A label in the venue may be no wider than this, in the same hundredths of a world unit
  // as its size: longer texts wrap and shrink. 0: any width.
  float MaxWidth() const { return maxWidth_; }
  void SetMaxWidth(float width) { maxWidth_ = width; }
  void SetRichText(bool rich) { richText_ = rich; }

  // What a renderer draws: the text split at its sprite tags.
  std::vector<TextRun> Runs() const;

  static void RegisterType(TypeRegistry& registry);

 private:
  std::string text_;
  float fontSize_ = 36.0f;
  Alignment alignment_ = Alignment::kCenter;
  bool richText_ = true;
  float maxWidth_ = 0.0f;
};

}  // namespace engine
