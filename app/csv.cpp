/*
 * Builds a table in memory and turns it into CSV text in one go. AddRow pads rows on entry, Text
 * lays out header and rows through CsvField, and Write sends that whole text to the file.
 */
#include "app/csv.h"

#include <fstream>

namespace bistro::app {

namespace {

void AppendLine(std::string& text, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) text += ',';
    text += CsvField(fields[i]);
  }
  text += '\n';
}

}  // namespace

std::string CsvField(std::string_view text) {
  const bool quoted = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                      (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quoted) return std::string(text);
  std::string field = "\"";
  for (const char c : text) {
    // A quote inside is written twice: a"b comes out as "a""b".
    if (c == '"') field += '"';
    field += c;
  }
  return field + '"';
}

void CsvTable::AddRow(std::vector<std::string> cells) {
  // Only short rows are changed; a row longer than the header keeps its extra cells.
  if (cells.size() < header_.size()) cells.resize(header_.size());
  rows_.push_back(std::move(cells));
}

std::string CsvTable::Text() const {
  std::string text;
  AppendLine(text, header_);
  for (const auto& row : rows_) AppendLine(text, row);
  return text;
}

bool CsvTable::Write(const std::filesystem::path& file, std::string& error) const {
  // Binary mode keeps "\n" as it is on platforms that would write "\r\n".
  std::ofstream out(file, std::ios::binary);
  out << Text();
  if (!out) {
    error = file.string() + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace bistro::app
