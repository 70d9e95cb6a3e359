#include "engine/prefs/sqlite_prefs.h"

#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/log/log.h"

namespace engine {

namespace {

constexpr const char* kKindInt = "int";
constexpr const char* kKindFloat = "float";
constexpr const char* kKindString = "string";

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  if (text == nullptr) return {};
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

// Resets a statement after use so that it can be bound again.
class StmtUse {
 public:
  explicit StmtUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~StmtUse() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  StmtUse(const StmtUse&) = delete;
  StmtUse& operator=(const StmtUse&) = delete;

 private:
  sqlite3_stmt* stmt_;
};

}  // namespace

void SqlitePrefs::DbCloser::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}
void SqlitePrefs::StmtFinalizer::operator()(sqlite3_stmt* stmt) const {
  sqlite3_finalize(stmt);
}

SqlitePrefs::SqlitePrefs(std::filesystem::path path) : path_(std::move(path)) {
  if (path_.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    if (ec) {
      throw PrefsFileError("Cannot create the folder of preferences file \"" + path_.string() +
                           "\": " + ec.message());
    }
  }
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db_.reset(raw);
  if (rc != SQLITE_OK) {
    Fail(raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
  }
  sqlite3_busy_timeout(db_.get(), 2000);
  Exec("PRAGMA journal_mode=WAL");
  Exec("PRAGMA synchronous=NORMAL");
  Exec(
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)");
  upsert_ = Prepare(
      "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
      "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
  remove_ = Prepare("DELETE FROM prefs WHERE key = ?1");
  removeAll_ = Prepare("DELETE FROM prefs");
  Load();
}

SqlitePrefs::~SqlitePrefs() {
  Flush();
}

void SqlitePrefs::Fail(const std::string& what) const {
  throw PrefsFileError("Cannot open preferences file \"" + path_.string() + "\": " + what);
}

void SqlitePrefs::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string what = error != nullptr ? error : sqlite3_errmsg(db_.get());
    sqlite3_free(error);
    Fail(what);
  }
}

SqlitePrefs::Stmt SqlitePrefs::Prepare(const char* sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr) != SQLITE_OK) {
    Fail(sqlite3_errmsg(db_.get()));
  }
  return Stmt(raw);
}

void SqlitePrefs::Load() {
  Stmt select = Prepare("SELECT key, kind, value FROM prefs");
  while (true) {
    const int rc = sqlite3_step(select.get());
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) Fail(sqlite3_errmsg(db_.get()));

    const std::string key = ColumnText(select.get(), 0);
    const std::string kind = ColumnText(select.get(), 1);
    const int type = sqlite3_column_type(select.get(), 2);
    const auto skip = [&](const std::string& why) {
      Log::Warning("Stored preference \"" + key + "\" skipped: " + why);
    };
    if (kind == kKindInt) {
      const sqlite3_int64 v = sqlite3_column_int64(select.get(), 2);
      if (type != SQLITE_INTEGER || v < std::numeric_limits<int>::min() ||
          v > std::numeric_limits<int>::max()) {
        skip("its value is not a 32-bit integer");
        continue;
      }
      values_.SetInt(key, static_cast<int>(v));
    } else if (kind == kKindFloat) {
      if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) {
        skip("its value is not a number");
        continue;
      }
      values_.SetFloat(key, static_cast<float>(sqlite3_column_double(select.get(), 2)));
    } else if (kind == kKindString) {
      if (type != SQLITE_TEXT) {
        skip("its value is not a text");
        continue;
      }
      values_.SetString(key, ColumnText(select.get(), 2));
    } else {
      skip("unknown kind \"" + kind + "\"");
    }
  }
}

void SqlitePrefs::Set(std::string_view key, PrefValue value) {
  if (values_.GetValue(key) == value) return;
  std::visit(
      [&](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, int>) {
          values_.SetInt(key, v);
        } else if constexpr (std::is_same_v<V, float>) {
          values_.SetFloat(key, v);
        } else {
          values_.SetString(key, v);
        }
      },
      value);
  dirty_.emplace(key);
}

void SqlitePrefs::DeleteKey(std::string_view key) {
  values_.DeleteKey(key);
  // Marked even when absent here: a row skipped at loading is deleted from the file too.
  dirty_.emplace(key);
}

void SqlitePrefs::DeleteAll() {
  values_.DeleteAll();
  dirty_.clear();
  deleteAll_ = true;
}

void SqlitePrefs::Flush() {
  if (!HasPendingChanges()) return;
  try {
    Commit();
    dirty_.clear();
    deleteAll_ = false;
    failing_ = false;
  } catch (const PrefsFileError& e) {
    sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    if (!failing_) Log::Error(std::string("Preferences not saved: ") + e.what());
    failing_ = true;
  }
}

void SqlitePrefs::Commit() {
  const auto check = [&](int rc, int expected) {
    if (rc != expected) {
      throw PrefsFileError("\"" + path_.string() + "\": " + sqlite3_errmsg(db_.get()));
    }
  };
  check(sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  if (deleteAll_) {
    StmtUse use(removeAll_.get());
    check(sqlite3_step(removeAll_.get()), SQLITE_DONE);
  }
  for (const std::string& key : dirty_) {
    const std::optional<PrefValue> value = values_.GetValue(key);
    if (!value.has_value()) {
      StmtUse use(remove_.get());
      check(sqlite3_bind_text(remove_.get(), 1, key.data(), static_cast<int>(key.size()),
                              SQLITE_TRANSIENT),
            SQLITE_OK);
      check(sqlite3_step(remove_.get()), SQLITE_DONE);
      continue;
    }
    sqlite3_stmt* stmt = upsert_.get();
    StmtUse use(stmt);
    check(sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT),
          SQLITE_OK);
    if (const int* i = std::get_if<int>(&*value)) {
      check(sqlite3_bind_text(stmt, 2, kKindInt, -1, SQLITE_STATIC), SQLITE_OK);
      check(sqlite3_bind_int64(stmt, 3, *i), SQLITE_OK);
    } else if (const float* f = std::get_if<float>(&*value)) {
      check(sqlite3_bind_text(stmt, 2, kKindFloat, -1, SQLITE_STATIC), SQLITE_OK);
      check(sqlite3_bind_double(stmt, 3, static_cast<double>(*f)), SQLITE_OK);
    } else {
      const std::string& s = std::get<std::string>(*value);
      check(sqlite3_bind_text(stmt, 2, kKindString, -1, SQLITE_STATIC), SQLITE_OK);
      check(sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT),
            SQLITE_OK);
    }
    check(sqlite3_step(stmt), SQLITE_DONE);
  }
  check(sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
}

}  // namespace engine
