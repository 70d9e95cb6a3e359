#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/memory_prefs.h"
#include "engine/prefs/prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Raised when the save file cannot be opened or prepared.
class PrefsFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Preferences kept in memory and saved in an SQLite file (WAL journal).
//
// Every Set or Delete changes the in-memory table at once and marks the key; EndFrame
// commits the marked keys in one transaction, so a crash loses at most the last frame and
// never leaves a half-written save. Flush commits at once; the destructor flushes.
// The table is `prefs(key, kind, value)` with kind "int", "float" or "string" and the
// value in its own SQLite type, so `sqlite3 save.db 'select * from prefs'` reads plainly.
// A row that cannot be read is skipped with a warning naming its key, and left in the file.
class SqlitePrefs : public Prefs {
 public:
  // Opens or creates the file (and its parent folders). Throws PrefsFileError.
  explicit SqlitePrefs(std::filesystem::path path);
  ~SqlitePrefs() override;
  SqlitePrefs(const SqlitePrefs&) = delete;
  SqlitePrefs& operator=(const SqlitePrefs&) = delete;

  int GetInt(std::string_view key, int def) const override { return values_.GetInt(key, def); }
  float GetFloat(std::string_view key, float def) const override {
    return values_.GetFloat(key, def);
  }
  std::string GetString(std::string_view key, std::string_view def) const override {
    return values_.GetString(key, def);
  }
  void SetInt(std::string_view key, int value) override { Set(key, PrefValue(value)); }
  void SetFloat(std::string_view key, float value) override { Set(key, PrefValue(value)); }
  void SetString(std::string_view key, std::string_view value) override {
    Set(key, PrefValue(std::string(value)));
  }
  bool HasKey(std::string_view key) const override { return values_.HasKey(key); }
  std::optional<PrefValue> GetValue(std::string_view key) const override {
    return values_.GetValue(key);
  }
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  std::vector<PrefEntry> Entries() const override { return values_.Entries(); }

  // Commits every change not committed yet, in one transaction. A failed commit is
  // logged once and retried at the next call; nothing is dropped.
  void Flush() override;
  void EndFrame() override { Flush(); }

  const std::filesystem::path& Path() const { return path_; }
  // Changes made since the last successful commit.
  bool HasPendingChanges() const { return deleteAll_ || !dirty_.empty(); }

 private:
  struct DbCloser {
    void operator()(sqlite3* db) const;
  };
  struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const;
  };
  using Db = std::unique_ptr<sqlite3, DbCloser>;
  using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

  void Set(std::string_view key, PrefValue value);
  void Exec(const char* sql);
  Stmt Prepare(const char* sql);
  void Load();
  void Commit();
  [[noreturn]] void Fail(const std::string& what) const;

  std::filesystem::path path_;
  Db db_;
  Stmt upsert_;
  Stmt remove_;
  Stmt removeAll_;
  MemoryPrefs values_;
  std::set<std::string, std::less<>> dirty_;
  bool deleteAll_ = false;
  bool failing_ = false;  // the last commit failed (its error was logged)
};

}  // namespace engine
