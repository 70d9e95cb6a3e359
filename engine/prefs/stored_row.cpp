/*
 * Carries one table row from SQLite's cells to a typed preference. StoredRow::Read copies the
 * cells without judging them, DecodeRow then accepts the value or says why it does not fit its
 * kind, and DamagedCopy turns a refused row into a value that can be stored. Errors are returned
 * as text in DecodedRow, not thrown, so one bad row does not stop the others from loading.
 */
#include "engine/prefs/stored_row.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>

namespace engine {

namespace {

std::string ColumnBytes(sqlite3_stmt* stmt, int column, const void* data) {
  // The caller has fetched `data` before the length is asked for here, so the length is that of
  // the converted bytes. Counting bytes keeps zeros inside a text. SQLite gives null for NULL and
  // for a blob of no length, and both become an empty string.
  if (data == nullptr) return {};
  return std::string(static_cast<const char*>(data),
                     static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

bool FitsInt(std::int64_t v) {
  // 2147483647 fits and 2147483648 does not.
  return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

bool FitsFloat(double v) {
  // Only range matters, not precision: 0.1 is rounded to the nearest float, while 1e39 and
  // infinity are refused.
  return std::isfinite(v) && std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max());
}

std::string_view CellKindName(const StoredRow::Cell& cell) {
  // The numbers follow the order of the alternatives in StoredRow::Cell and must change along with
  // it.
  switch (cell.index()) {
    case 0:
      return "NULL";
    case 1:
      return "an integer";
    case 2:
      return "a float";
    case 3:
      return "a text";
    default:
      return "a blob";
  }
}

}  // namespace

StoredRow StoredRow::Read(sqlite3_stmt* stmt, int keyColumn, int kindColumn, int valueColumn) {
  StoredRow row;
  row.key = ColumnBytes(stmt, keyColumn, sqlite3_column_text(stmt, keyColumn));
  if (kindColumn >= 0) {
    row.kind = ColumnBytes(stmt, kindColumn, sqlite3_column_text(stmt, kindColumn));
  }
  // The type is asked before the cell is fetched, since fetching it in another form may convert
  // it.
  switch (sqlite3_column_type(stmt, valueColumn)) {
    case SQLITE_INTEGER:
      row.value = static_cast<std::int64_t>(sqlite3_column_int64(stmt, valueColumn));
      break;
    case SQLITE_FLOAT:
      row.value = sqlite3_column_double(stmt, valueColumn);
      break;
    case SQLITE_TEXT:
      row.value = ColumnBytes(stmt, valueColumn, sqlite3_column_text(stmt, valueColumn));
      break;
    case SQLITE_BLOB:
      row.value = Blob{ColumnBytes(stmt, valueColumn, sqlite3_column_blob(stmt, valueColumn))};
      break;
    default:
      row.value = Null{};
  }
  // Without a kind column the cell's type supplies the kind. NULL and a blob match none of these,
  // so DecodeRow refuses them as an unknown kind.
  if (kindColumn < 0) {
    if (std::holds_alternative<std::int64_t>(row.value)) row.kind = kPrefKindInt;
    if (std::holds_alternative<double>(row.value)) row.kind = kPrefKindFloat;
    if (std::holds_alternative<std::string>(row.value)) row.kind = kPrefKindString;
  }
  return row;
}

DecodedRow DecodeRow(const StoredRow& row) {
  const auto* integer = std::get_if<std::int64_t>(&row.value);
  const auto* real = std::get_if<double>(&row.value);
  const auto* text = std::get_if<std::string>(&row.value);
  const std::string holds = "it holds " + std::string(CellKindName(row.value));
  if (row.kind == kPrefKindInt) {
    if (integer == nullptr) return {std::nullopt, holds + ", not an integer"};
    if (!FitsInt(*integer)) return {std::nullopt, "its value is beyond a 32-bit integer"};
    return {PrefValue(static_cast<int>(*integer)), {}};
  }
  if (row.kind == kPrefKindFloat) {
    if (integer == nullptr && real == nullptr) return {std::nullopt, holds + ", not a number"};
    // An integer cell is accepted for a float, so a 3 entered by hand reads as 3.0. The reverse is
    // refused: 3.0 under kind "int" is not an integer.
    const double v = real != nullptr ? *real : static_cast<double>(*integer);
    if (!FitsFloat(v)) return {std::nullopt, "its value is beyond a float"};
    return {PrefValue(static_cast<float>(v)), {}};
  }
  if (row.kind == kPrefKindString) {
    if (text == nullptr) return {std::nullopt, holds + ", not a text"};
    return {PrefValue(*text), {}};
  }
  return {std::nullopt, "unknown kind \"" + row.kind + "\""};
}

// The result passes DecodeRow at the next load, so a damaged copy does not become damaged itself.
// An integer of 3000000000 is kept as the text "3000000000", and 2.5 under kind "int" as the float
// 2.5.
PrefValue DamagedCopy(const StoredRow& row) {
  if (const auto* integer = std::get_if<std::int64_t>(&row.value)) {
    if (FitsInt(*integer)) return PrefValue(static_cast<int>(*integer));
    return PrefValue(std::to_string(*integer));
  }
  if (const auto* real = std::get_if<double>(&row.value)) {
    if (FitsFloat(*real)) return PrefValue(static_cast<float>(*real));
    return PrefValue(fmt::format("{}", *real));
  }
  if (const auto* text = std::get_if<std::string>(&row.value)) return PrefValue(*text);
  if (const auto* blob = std::get_if<StoredRow::Blob>(&row.value)) {
    std::string literal = "x'";
    // The bytes 0a ff become x'0aff'. Without the cast, a char that is signed would print ff as a
    // negative number.
    for (const char c : blob->bytes)
      literal += fmt::format("{:02x}", static_cast<unsigned char>(c));
    return PrefValue(literal + "'");
  }
  return PrefValue(std::string("NULL"));
}

}  // namespace engine
