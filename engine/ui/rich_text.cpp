#include "engine/ui/rich_text.h"

namespace engine {

namespace {

constexpr std::string_view kTagOpen = "<sprite name=";

// The sprite name of a tag body (what follows "name="), or empty when it has none.
std::string_view TagName(std::string_view body) {
  if (body.size() >= 2 && (body.front() == '"' || body.front() == '\'') &&
      body.back() == body.front()) {
    body = body.substr(1, body.size() - 2);
  }
  if (body.find_first_of("\"'<> ") != std::string_view::npos) return {};
  return body;
}

void AppendText(std::vector<TextRun>& runs, std::string_view text) {
  if (text.empty()) return;
  if (!runs.empty() && runs.back().kind == TextRun::Kind::kText) {
    runs.back().value.append(text);
  } else {
    runs.push_back(TextRun{TextRun::Kind::kText, std::string(text)});
  }
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
  std::vector<TextRun> runs;
  std::size_t cursor = 0;
  while (cursor < text.size()) {
    const std::size_t open = text.find(kTagOpen, cursor);
    if (open == std::string_view::npos) break;
    const std::size_t bodyStart = open + kTagOpen.size();
    const std::size_t close = text.find('>', bodyStart);
    if (close == std::string_view::npos) break;
    const std::string_view name = TagName(text.substr(bodyStart, close - bodyStart));
    if (name.empty()) {
      // Not a tag after all: keep its first character and look again after it.
      AppendText(runs, text.substr(cursor, open + 1 - cursor));
      cursor = open + 1;
      continue;
    }
    AppendText(runs, text.substr(cursor, open - cursor));
    runs.push_back(TextRun{TextRun::Kind::kSprite, std::string(name)});
    cursor = close + 1;
  }
  AppendText(runs, text.substr(cursor));
  return runs;
}

}  // namespace engine
