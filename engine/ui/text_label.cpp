/*
 * Turns a label's text into runs for drawing and registers the label's fields along with those of
 * its Graphic base. The runs are built anew on each call.
 */
#include "engine/ui/text_label.h"

#include "engine/content/field_checks.h"
#include "engine/content/type_registry.h"

namespace engine {

std::vector<TextRun> TextLabel::Runs() const {
  if (!richText_) {
    // Empty plain text gives no runs, just as ParseRichText does for empty text.
    if (text_.empty()) return {};
    return {TextRun{TextRun::Kind::kText, text_}};
  }
  return ParseRichText(text_);
}

void TextLabel::RegisterType(TypeRegistry& registry) {
  registry.Enum<Alignment>("TextLabel.Alignment")
      .Value("Left", Alignment::kLeft)
      .Value("Center", Alignment::kCenter)
      .Value("Right", Alignment::kRight);
  registry.Component<TextLabel>("TextLabel")
      .Base<Graphic>()
      .Field("text", &TextLabel::text_)
      .Field("fontSize", &TextLabel::fontSize_)
      .Field("alignment", &TextLabel::alignment_)
      .Field("richText", &TextLabel::richText_)
      .Field("maxWidth", &TextLabel::maxWidth_, checks::NotNegative<float>());
}

}  // namespace engine
