#include "engine/prefs/sqlite_prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/log/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A second connection to the save file, as another process would see it.
class RawDb {
 public:
  explicit RawDb(const fs::path& path) {
    EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
    sqlite3_busy_timeout(db_, 2000);
  }
  ~RawDb() { sqlite3_close(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  void Exec(const std::string& sql) {
    ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db_);
  }
  // The first column of the first row, as text ("" when there is no row).
  std::string Scalar(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db_);
    std::string out;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      out = text != nullptr ? text : "";
    }
    sqlite3_finalize(stmt);
    return out;
  }
  int Rows() { return std::stoi(Scalar("SELECT count(*) FROM prefs")); }

 private:
  sqlite3* db_ = nullptr;
};

class SqlitePrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    root_ = fs::temp_directory_path() /
            ("bistro_sqlite_prefs_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
    fs::remove_all(root_);
    path_ = root_ / "saves" / "save.db";  // the folders do not exist yet
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
  fs::path path_;
};

TEST_F(SqlitePrefsTest, ValuesReadBackAfterReopeningWithoutExplicitFlush) {
  const std::string trickyKey = "x'); DROP TABLE prefs; --";
  {
    SqlitePrefs prefs(path_);
    prefs.SetInt("Current", 3);
    prefs.SetFloat("speed", 0.1f);
    prefs.SetString("name", "Caf\xC3\xA9 \"Bob\"");
    prefs.SetString(trickyKey, "");
  }
  SqlitePrefs prefs(path_);
  EXPECT_EQ(prefs.GetValue("Current"), PrefValue(3));
  EXPECT_EQ(prefs.GetValue("speed"), PrefValue(0.1f));
  EXPECT_EQ(prefs.GetValue("name"), PrefValue(std::string("Caf\xC3\xA9 \"Bob\"")));
  EXPECT_EQ(prefs.GetValue(trickyKey), PrefValue(std::string()));
  EXPECT_EQ(prefs.Entries().size(), 4u);
}

TEST_F(SqlitePrefsTest, ChangesReachTheFileOnlyAtTheEndOfTheFrameInOneGo) {
  SqlitePrefs prefs(path_);
  RawDb other(path_);
  prefs.SetInt("a", 1);
  prefs.SetString("b", "two");
  EXPECT_EQ(prefs.GetInt("a", 0), 1);  // in memory at once
  EXPECT_EQ(other.Rows(), 0);
  prefs.EndFrame();
  EXPECT_EQ(other.Rows(), 2);
  // Readable as plain columns.
  EXPECT_EQ(other.Scalar("SELECT kind || '=' || value FROM prefs WHERE key = 'a'"), "int=1");
  EXPECT_EQ(other.Scalar("SELECT typeof(value) FROM prefs WHERE key = 'a'"), "integer");
  EXPECT_EQ(other.Scalar("SELECT kind || '=' || value FROM prefs WHERE key = 'b'"), "string=two");
  EXPECT_EQ(other.Scalar("PRAGMA journal_mode"), "wal");

  prefs.SetInt("a", 5);
  EXPECT_EQ(other.Scalar("SELECT value FROM prefs WHERE key = 'a'"), "1");
  EXPECT_TRUE(prefs.HasPendingChanges());
  prefs.Flush();
  EXPECT_FALSE(prefs.HasPendingChanges());
  EXPECT_EQ(other.Scalar("SELECT value FROM prefs WHERE key = 'a'"), "5");

  prefs.SetInt("a", 5);  // unchanged: nothing to commit
  EXPECT_FALSE(prefs.HasPendingChanges());
}

TEST_F(SqlitePrefsTest, DeletesArePersisted) {
  {
    SqlitePrefs prefs(path_);
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    prefs.EndFrame();
    prefs.DeleteKey("a");
    EXPECT_FALSE(prefs.HasKey("a"));
  }
  {
    SqlitePrefs prefs(path_);
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(prefs.GetInt("b", 0), 2);
    prefs.DeleteAll();
    prefs.SetString("c", "after");
    EXPECT_EQ(prefs.Entries().size(), 1u);
  }
  RawDb other(path_);
  EXPECT_EQ(other.Rows(), 1);
  SqlitePrefs prefs(path_);
  EXPECT_EQ(prefs.GetString("c", ""), "after");
}

TEST_F(SqlitePrefsTest, DamagedRowsAreSkippedWithAWarningAndKeptInTheFile) {
  { SqlitePrefs create(path_); }
  {
    RawDb raw(path_);
    raw.Exec(
        "INSERT INTO prefs(key, kind, value) VALUES"
        "('good', 'int', 3), ('strange', 'blob', 1), ('notint', 'int', 'seven'),"
        "('huge', 'int', 9999999999), ('nofloat', 'float', 'x'), ('nostring', 'string', 4)");
  }
  LogCapture log;
  SqlitePrefs prefs(path_);
  EXPECT_EQ(prefs.Entries().size(), 1u);
  EXPECT_EQ(prefs.GetInt("good", 0), 3);
  const auto warnings = log.AtLevel(LogLevel::kWarning);
  ASSERT_EQ(warnings.size(), 5u);
  for (const char* key : {"strange", "notint", "huge", "nofloat", "nostring"}) {
    EXPECT_EQ(log.CountStartingWith(LogLevel::kWarning,
                                    std::string("Stored preference \"") + key + "\" skipped"),
              1)
        << key;
  }
  prefs.SetInt("good", 4);
  prefs.Flush();
  RawDb other(path_);
  EXPECT_EQ(other.Rows(), 6);
}

TEST_F(SqlitePrefsTest, FileThatCannotBeOpenedRaisesAClearError) {
  fs::create_directories(path_);  // a folder where the file should be
  EXPECT_THROW(
      {
        try {
          SqlitePrefs prefs(path_);
        } catch (const PrefsFileError& e) {
          EXPECT_NE(std::string(e.what()).find(path_.string()), std::string::npos) << e.what();
          throw;
        }
      },
      PrefsFileError);

  const fs::path garbage = root_ / "garbage.db";
  std::ofstream(garbage) << std::string(4096, 'z');
  EXPECT_THROW(SqlitePrefs prefs(garbage), PrefsFileError);
  std::ifstream in(garbage);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, std::string(4096, 'z'));  // nothing of it is lost
}

}  // namespace
}  // namespace engine
