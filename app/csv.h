#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bistro::app {

// One field as a CSV file holds it: quoted when it holds a comma, a quote, a line break or
// a space at either end, with its quotes doubled; as it is otherwise.
std::string CsvField(std::string_view text);

// A table with a header line, written as CSV: fields separated by commas, lines by "\n".
class CsvTable {
 public:
  explicit CsvTable(std::vector<std::string> header) : header_(std::move(header)) {}

  // A row shorter than the header is filled with empty fields.
  void AddRow(std::vector<std::string> cells);
  std::size_t Rows() const { return rows_.size(); }
  std::string Text() const;
  // False with the reason in `error` when the file cannot be written.
  bool Write(const std::filesystem::path& file, std::string& error) const;

 private:
  std::vector<std::string> header_;
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace bistro::app
