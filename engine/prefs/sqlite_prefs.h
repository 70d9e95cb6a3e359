#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/dirty_keys.h"
#include "engine/prefs/memory_prefs.h"
#include "engine/prefs/prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Raised when the save file cannot be used: it cannot be written, or a damaged one cannot
// be moved aside.
class PrefsFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct StoredRow;

// What happened to a save that could not be read as ours when it was opened.
struct SaveRecovery {
  std::string problem;            // why it could not be read
  std::filesystem::path movedTo;  // the damaged original, beside the save
  std::size_t valuesKept = 0;     // rows that were read from it into the fresh save
};

// Preferences kept in memory and saved in an SQLite file (WAL journal).
//
// Every Set or Delete changes the in-memory table at once and marks the key; EndFrame
// commits the marked keys in one transaction, so a crash loses at most the last frame and
// never leaves a half-written save. Flush commits at once; the destructor flushes.
// The table is `prefs(key, kind, value)` with kind "int", "float" or "string" and the
// value in its own SQLite type, so `sqlite3 save.db 'select * from prefs'` reads plainly.
// A row whose value does not fit its kind or range is kept under key + ".damaged" with a
// warning naming the key, and the key itself is left to its default.
//
// A file that cannot be read as a save of ours (not a database, damaged, another shape,
// a folder at its path) is moved aside with a time stamp in its name, every row that can
// still be read is copied into a fresh save, and Recovery() says so (it is also logged).
class SqlitePrefs : public Prefs {
 public:
  // Opens or creates the file (and its parent folders). Throws PrefsFileError when the
  // save cannot be written, so that a game is never played only to be lost.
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
  // Set when the file was damaged and has been replaced at opening.
  const std::optional<SaveRecovery>& Recovery() const { return recovery_; }
  // Changes made since the last successful commit.
  bool HasPendingChanges() const { return deleteAll_ || !dirty_.Empty(); }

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
  void Open();
  void CheckIsOurs();
  void CheckWritable();
  void Close();
  void Load();
  void Adopt(const std::vector<StoredRow>& rows, bool markAll);
  void Recover(const std::string& problem);
  void Commit();

  std::filesystem::path path_;
  Db db_;
  Stmt upsert_;
  Stmt remove_;
  Stmt removeAll_;
  MemoryPrefs values_;
  DirtyKeys dirty_;
  bool deleteAll_ = false;
  bool failing_ = false;  // the last commit failed (its error was logged)
  std::optional<SaveRecovery> recovery_;
};

}  // namespace engine
