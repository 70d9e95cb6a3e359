/*
 * Checks that preferences survive restarts, are written in batches, and come through bad rows,
 * damaged files and unwritable files as well as possible. Most tests follow one path: a
 * SqlitePrefs in an inner block fills the save and writes it out on destruction, the file is
 * inspected or altered from outside, and a new SqlitePrefs opens the result. The inner blocks
 * therefore matter, because they decide when changes reach the file. RawDb looks at the same file
 * past the class, so the tests can tell values held in memory from values stored.
 */
#include "engine/prefs/sqlite_prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/log/log.h"
#include "tests/support/scratch_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A second connection to the save file, as another process would see it.
class RawDb {
 public:
  // Creates the file if there is none, as sqlite3_open does; one of the damage cases relies on
  // that. The busy timeout lets a statement wait up to 2 s for a lock held by the other connection
  // instead of failing at once.
  explicit RawDb(const fs::path& path) {
    EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
    sqlite3_busy_timeout(db_, 2000);
  }
  ~RawDb() { sqlite3_close(db_); }
  // A copy would close the same handle a second time.
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  // A failing ASSERT returns from this function only, so the calling test carries on after it.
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
      // SQL NULL arrives as a null pointer and also becomes "". The text belongs to the statement,
      // so it has to be copied before the finalize below.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      out = text != nullptr ? text : "";
    }
    sqlite3_finalize(stmt);
    return out;
  }
  // Needs the prefs table to exist: without a row Scalar gives "", and std::stoi throws on that.
  int Rows() { return std::stoi(Scalar("SELECT count(*) FROM prefs")); }

 private:
  sqlite3* db_ = nullptr;
};

class SqlitePrefsTest : public ::testing::Test {
 protected:
  // Must stay above path_, which is built from it, since members are initialised in order of
  // declaration.
  const test_support::ScratchDir root_;
  const fs::path path_ = root_ / "saves" / "save.db";  // the folders do not exist yet
};

TEST_F(SqlitePrefsTest, ValuesReadBackAfterReopeningWithoutExplicitFlush) {
  // Breaks out of a quoted SQL literal if it is ever pasted into a statement. Reading it back with
  // all four entries present shows that keys are handled as data.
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
  // The table is already there, made on opening, but holds no rows until the frame ends.
  EXPECT_EQ(other.Rows(), 0);
  prefs.EndFrame();
  EXPECT_EQ(other.Rows(), 2);
  // Readable as plain columns.
  EXPECT_EQ(other.Scalar("SELECT kind || '=' || value FROM prefs WHERE key = 'a'"), "int=1");
  EXPECT_EQ(other.Scalar("SELECT typeof(value) FROM prefs WHERE key = 'a'"), "integer");
  EXPECT_EQ(other.Scalar("SELECT kind || '=' || value FROM prefs WHERE key = 'b'"), "string=two");
  // Asked on the second connection, since write-ahead logging is recorded in the file and holds
  // for everyone who opens it. It lets this reader work while prefs keeps its connection.
  EXPECT_EQ(other.Scalar("PRAGMA journal_mode"), "wal");

  prefs.SetInt("a", 5);
  // The earlier value is still on disk while the new one waits in memory.
  EXPECT_EQ(other.Scalar("SELECT value FROM prefs WHERE key = 'a'"), "1");
  EXPECT_TRUE(prefs.HasPendingChanges());
  // Writes without waiting for the end of a frame.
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
    // The row is already in the file by now, so the delete must be carried out there when the
    // block ends, not just drop a waiting change.
    prefs.DeleteKey("a");
    EXPECT_FALSE(prefs.HasKey("a"));
  }
  {
    SqlitePrefs prefs(path_);
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(prefs.GetInt("b", 0), 2);
    // The delete and the new value go out together. Their order has to hold: clearing the table
    // after writing "c" would lose it.
    prefs.DeleteAll();
    prefs.SetString("c", "after");
    EXPECT_EQ(prefs.Entries().size(), 1u);
  }
  RawDb other(path_);
  EXPECT_EQ(other.Rows(), 1);
  SqlitePrefs prefs(path_);
  EXPECT_EQ(prefs.GetString("c", ""), "after");
}

TEST_F(SqlitePrefsTest, RowsThatDoNotFitTheirKindAreKeptAsideAndDefaulted) {
  struct Case {
    const char* key;
    const char* sql;  // kind and value as stored
    PrefValue kept;   // under key + ".damaged"
  };
  // What is kept takes the closest type that can hold it: 1.5 fits a float and 4 an int, but
  // 9999999999 is beyond a 32-bit int and 1e300 beyond a float, so both are kept as text. NULL and
  // blobs are kept in their SQL spelling.
  const Case cases[] = {
      {"notint", "'int', 'seven'", PrefValue(std::string("seven"))},
      {"huge", "'int', 9999999999", PrefValue(std::string("9999999999"))},
      {"nullint", "'int', NULL", PrefValue(std::string("NULL"))},
      {"blobint", "'int', x'01ff'", PrefValue(std::string("x'01ff'"))},
      {"floatint", "'int', 1.5", PrefValue(1.5f)},
      {"nofloat", "'float', 'x'", PrefValue(std::string("x"))},
      {"hugefloat", "'float', 1e300", PrefValue(std::string("1e+300"))},
      {"nostring", "'string', 4", PrefValue(4)},
      {"strange", "'blob', 1", PrefValue(1)},
  };
  { SqlitePrefs create(path_); }
  {
    RawDb raw(path_);
    // A sound row among the bad ones, to show that they do not affect their neighbours.
    raw.Exec("INSERT INTO prefs(key, kind, value) VALUES('good', 'int', 3)");
    for (const Case& c : cases) {
      raw.Exec(std::string("INSERT INTO prefs(key, kind, value) VALUES('") + c.key + "', " + c.sql +
               ")");
    }
  }
  {
    LogCapture log;
    SqlitePrefs prefs(path_);
    EXPECT_EQ(prefs.GetValue("good"), PrefValue(3));
    EXPECT_EQ(log.AtLevel(LogLevel::kWarning).size(), std::size(cases));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.key);
      // The original key must look unset, so that callers get their own default instead of a value
      // of the wrong type.
      EXPECT_FALSE(prefs.HasKey(c.key));
      EXPECT_EQ(prefs.GetValue(std::string(c.key) + ".damaged"), c.kept);
      EXPECT_EQ(log.CountStartingWith(LogLevel::kWarning,
                                      std::string("Stored preference \"") + c.key + "\""),
                1);
    }
  }
  // The copies are in the file and the unreadable rows are not: the next start is clean.
  LogCapture log;
  SqlitePrefs prefs(path_);
  EXPECT_TRUE(log.AtLevel(LogLevel::kWarning).empty());
  // One copy for each bad row, plus "good".
  EXPECT_EQ(prefs.Entries().size(), std::size(cases) + 1);
  EXPECT_EQ(prefs.GetValue("huge.damaged"), PrefValue(std::string("9999999999")));
}

// Ways a save file is found damaged, each made from a good save of many values.
struct Damage {
  const char* what;
  // Runs on a closed save and may replace it with something else altogether.
  std::function<void(const fs::path& save)> apply;
  enum class Kept { kNone, kSome, kAll } kept;  // of the values, as far as can be read
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Opening for both reading and writing keeps the existing content; writing alone would empty the
// file first.
void Overwrite(const fs::path& path, std::size_t at, std::size_t count) {
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  file.seekp(static_cast<std::streamoff>(at));
  file << std::string(count, 'z');
}

// Enough rows to spread over several database pages, so that damage to one part leaves rows
// readable in another.
constexpr int kSavedValues = 600;

TEST_F(SqlitePrefsTest, DamagedSaveIsMovedAsideAndWhatCanBeReadIsKept) {
  const Damage damages[] = {
      {"garbage instead of a database",
       [](const fs::path& save) { std::ofstream(save, std::ios::trunc) << std::string(9000, 'z'); },
       Damage::Kept::kNone},
      {"cut short", [](const fs::path& save) { fs::resize_file(save, fs::file_size(save) / 2); },
       Damage::Kept::kSome},
      // Over the last pages, which hold rows (the first ones hold the table's root).
      {"garbage near the end",
       [](const fs::path& save) { Overwrite(save, fs::file_size(save) - 6000, 3000); },
       Damage::Kept::kSome},
      {"a table of another shape",
       [](const fs::path& save) {
         RawDb raw(save);
         // The new table has no kind column, so whether a value is an int can only be told from
         // how it is stored.
         raw.Exec("ALTER TABLE prefs RENAME TO old");
         raw.Exec("CREATE TABLE prefs(key TEXT, value, note)");
         raw.Exec("INSERT INTO prefs SELECT key, value, 'x' FROM old");
         raw.Exec("DROP TABLE old");
       },
       Damage::Kept::kAll},
      {"another program's database",
       [](const fs::path& save) {
         // Without this, RawDb would open the existing save and add a table to it.
         fs::remove(save);
         RawDb raw(save);
         raw.Exec("CREATE TABLE users(name)");
       },
       Damage::Kept::kNone},
      {"a folder at its path",
       [](const fs::path& save) {
         fs::remove(save);
         // The inner folder marks the directory, so the test can recognise it after the move.
         fs::create_directories(save / "inside");
       },
       Damage::Kept::kNone},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    // Each case starts from nothing. The previous round's connection was closed when the loop body
    // ended, and the folders are made anew on opening.
    fs::remove_all(root_.Path());
    {
      // The block closes the save before it is damaged. SQLite folds its write-ahead log into the
      // main file when the last connection closes, so the sizes used for cutting and overwriting
      // then cover the rows.
      SqlitePrefs prefs(path_);
      for (int i = 0; i < kSavedValues; ++i) {
        prefs.SetInt(fmt::format("value.{:04}", i), i * 7);
      }
    }
    damage.apply(path_);
    // Taken before the save is opened again, because opening moves whatever is at this path.
    const bool wasFile = fs::is_regular_file(path_);
    const std::string original = wasFile ? ReadAll(path_) : "";

    std::size_t kept = 0;
    {
      LogCapture log;
      SqlitePrefs prefs(path_);
      ASSERT_TRUE(prefs.Recovery().has_value());
      const SaveRecovery& recovery = *prefs.Recovery();
      EXPECT_EQ(recovery.movedTo.parent_path(), path_.parent_path());
      // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
      // rest of the name open.
      EXPECT_EQ(recovery.movedTo.filename().string().rfind("save.db.damaged-", 0), 0u);
      if (wasFile) {
        // The file set aside must be the damaged one byte for byte, untouched by the attempt to
        // read it.
        EXPECT_EQ(ReadAll(recovery.movedTo), original);
      } else {
        EXPECT_TRUE(fs::is_directory(recovery.movedTo / "inside"));
      }
      EXPECT_EQ(log.CountStartingWith(LogLevel::kWarning, "The save file \"" + path_.string()), 1);

      kept = prefs.Entries().size();
      EXPECT_EQ(recovery.valuesKept, kept);
      for (const PrefEntry& entry : prefs.Entries()) {
        // Drops the "value." prefix: "value.0042" gives 42, whose value must be 294. A rescued row
        // thus has to be correct, not merely present.
        const int i = std::stoi(entry.key.substr(6));
        EXPECT_EQ(entry.value, PrefValue(i * 7)) << entry.key;
      }
      switch (damage.kept) {
        case Damage::Kept::kNone:
          EXPECT_EQ(kept, 0u);
          break;
        case Damage::Kept::kSome:
          EXPECT_GT(kept, 0u);
          EXPECT_LT(kept, static_cast<std::size_t>(kSavedValues));
          break;
        case Damage::Kept::kAll:
          EXPECT_EQ(kept, static_cast<std::size_t>(kSavedValues));
          break;
      }
      // Written after the recovery, which accounts for the extra entry expected below.
      prefs.SetString("after", "yes");
    }
    // The fresh save is a good one: it opens without a recovery and holds what was kept.
    SqlitePrefs again(path_);
    EXPECT_FALSE(again.Recovery().has_value());
    EXPECT_EQ(again.Entries().size(), kept + 1);
    EXPECT_EQ(again.GetString("after", ""), "yes");
  }
}

// Makes a file unwritable even for root (whom permissions do not stop); false if it cannot.
bool MakeReadOnly(const fs::path& file) {
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Root may write despite the permissions, so the immutable attribute is needed as well. Setting
  // it can fail, depending on the file system.
  if (geteuid() == 0) {
    const std::string command = "chattr +i '" + file.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) return false;
  }
  // Tries the real thing instead of relying on the steps above; append mode leaves the content
  // alone if the open succeeds.
  return !std::ofstream(file, std::ios::app).is_open();
}

void MakeWritable(const fs::path& file) {
  // The attribute has to go first, since permissions of an immutable file cannot be changed.
  if (geteuid() == 0) {
    const std::string command = "chattr -i '" + file.string() + "' 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
  }
  fs::permissions(file, fs::perms::owner_all);
}

TEST_F(SqlitePrefsTest, SaveThatCannotBeWrittenIsRefusedAndLeftAsItIs) {
  {
    SqlitePrefs prefs(path_);
    prefs.SetInt("coins", 12);
  }
  const std::string original = ReadAll(path_);
  if (!MakeReadOnly(path_)) GTEST_SKIP() << "this file system cannot make a file read-only";
  // Stays empty if nothing is thrown, and the search for the text below then fails.
  std::string message;
  try {
    SqlitePrefs prefs(path_);
  } catch (const PrefsFileError& e) {
    message = e.what();
  }
  // Comes before the checks because the last one opens the save for writing again.
  MakeWritable(path_);
  EXPECT_NE(message.find("\"" + path_.string() + "\" cannot be written"), std::string::npos)
      << message;
  EXPECT_EQ(ReadAll(path_), original);
  // Being unwritable is not damage, so no copy may have been set aside.
  for (const auto& entry : fs::directory_iterator(path_.parent_path())) {
    EXPECT_EQ(entry.path().string().find(".damaged"), std::string::npos) << entry.path();
  }
  SqlitePrefs prefs(path_);
  EXPECT_EQ(prefs.GetInt("coins", 0), 12);
}

}  // namespace
}  // namespace engine
