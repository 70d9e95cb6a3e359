#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "engine/prefs/prefs.h"

struct sqlite3_stmt;

namespace engine {

// One row of the save's table as SQLite holds it, before it is trusted.
struct StoredRow {
  struct Null {
    bool operator==(const Null&) const = default;
  };
  struct Blob {
    std::string bytes;
    bool operator==(const Blob&) const = default;
  };
  using Cell = std::variant<Null, std::int64_t, double, std::string, Blob>;

  std::string key;
  // "int", "float" or "string"; empty when the table has no kind column, and then the
  // cell's own type decides.
  std::string kind;
  Cell value;

  // Reads the current row of `stmt`; `kindColumn` < 0 when there is none.
  static StoredRow Read(sqlite3_stmt* stmt, int keyColumn, int kindColumn, int valueColumn);
};

// The preference a row holds, or why it holds none.
struct DecodedRow {
  std::optional<PrefValue> value;
  std::string problem;
};

DecodedRow DecodeRow(const StoredRow& row);

// What is kept under key + ".damaged" of a row that cannot be read: numbers that fit
// stay numbers, everything else becomes text (a blob as an SQL literal x'..', NULL as
// "NULL"), so that nothing of it is lost.
PrefValue DamagedCopy(const StoredRow& row);

inline constexpr const char* kPrefKindInt = "int";
inline constexpr const char* kPrefKindFloat = "float";
inline constexpr const char* kPrefKindString = "string";

}  // namespace engine
