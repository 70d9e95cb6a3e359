/*
 * Keeps preferences in memory and carries their changes into an SQLite file. Opening runs its
 * checks, table creation, statement preparation and loading in a fixed order; a SqliteFailure on
 * the way either ends construction with PrefsFileError or leads to recovery, which moves the file
 * aside and refills a fresh one with the rows still readable. From then on reads come from memory
 * alone, while writes change memory and leave marks in dirty_ or deleteAll_. Flush turns the marks
 * into one transaction and clears them only after the commit, so a failed save is tried again with
 * the same changes.
 */
#include "engine/prefs/sqlite_prefs.h"

#include <sqlite3.h>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/log/log.h"
#include "engine/prefs/stored_row.h"

namespace engine {

namespace {

// An SQLite call failed; `code` tells a damaged file from one that cannot be written.
class SqliteFailure : public std::runtime_error {
 public:
  SqliteFailure(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
  int Code() const { return code_; }

 private:
  int code_;
};

// The save cannot be written (or created): playing on would lose the game.
bool IsUnwritable(int code) {
  // The low byte of an extended code is its primary code, so the mask catches the variants:
  // SQLITE_READONLY_DBMOVED is 1032, and 1032 & 0xff is 8, SQLITE_READONLY. I/O errors are
  // compared by full code, because their primary code also covers failed reads, which should lead
  // to recovery instead.
  const int primary = code & 0xff;
  return primary == SQLITE_READONLY || primary == SQLITE_PERM || primary == SQLITE_FULL ||
         primary == SQLITE_CANTOPEN || primary == SQLITE_AUTH || code == SQLITE_IOERR_WRITE ||
         code == SQLITE_IOERR_FSYNC || code == SQLITE_IOERR_TRUNCATE;
}

// Resets a statement after use so that it can be bound again.
class StmtUse {
 public:
  explicit StmtUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~StmtUse() {
    // A stepped statement takes new bindings only after a reset, and the reset keeps the old
    // bindings, hence both calls. In the destructor they also run when a check in Commit throws,
    // so the statement is idle before Flush rolls back.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  StmtUse(const StmtUse&) = delete;
  StmtUse& operator=(const StmtUse&) = delete;

 private:
  sqlite3_stmt* stmt_;
};

// A free name beside `path` for its damaged original: "save.db.damaged-20250101-120000".
std::filesystem::path AsideName(const std::filesystem::path& path) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  const std::string stamp = fmt::format("{:%Y%m%d-%H%M%S}", fmt::gmtime(now));
  std::filesystem::path aside = path;
  aside += ".damaged-" + stamp;
  // Two damaged saves within one second share a stamp; the second then gets
  // "save.db.damaged-20250101-120000-2". symlink_status does not follow links, so even a link that
  // points nowhere counts as a taken name.
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside)); ++n) {
    aside = path;
    aside += fmt::format(".damaged-{}-{}", stamp, n);
  }
  return aside;
}

// The size the header of an SQLite file says it has, or 0 when the header is unreadable.
std::uintmax_t SizeInHeader(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char header[100] = {};
  // A file shorter than the header gives 0, which SalvageRows never takes for a size to pad to.
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return 0;
  // Both numbers are big-endian. The page size has two bytes, so 65536 does not fit and is written
  // as 1. Bytes 16 and 17 of 0x10 0x00 give 4096, bytes 28 to 31 of 0 0 0 10 give 10 pages, and
  // the result is 40960.
  const std::uintmax_t pageSize =
      header[16] == 0 && header[17] == 1 ? 65536u : (std::uintmax_t{header[16]} << 8 | header[17]);
  const std::uintmax_t pages = std::uintmax_t{header[28]} << 24 | std::uintmax_t{header[29]} << 16 |
                               std::uintmax_t{header[30]} << 8 | header[31];
  return pageSize * pages;
}

// Collects rows until the first step that does not give one, whether that is the end or an error,
// so the rows before a bad page are kept. Failures are not reported: the caller gets fewer rows or
// none.
std::vector<StoredRow> ReadRows(const std::filesystem::path& path) {
  std::vector<StoredRow> rows;
  sqlite3* raw = nullptr;
  if (sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // A failed open usually still hands back a connection, which has to be closed as well.
    sqlite3_close_v2(raw);
    return rows;
  }
  sqlite3_stmt* stmt = nullptr;
  int kindColumn = 1;
  int valueColumn = 2;
  if (sqlite3_prepare_v2(raw, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr) !=
      SQLITE_OK) {
    // A table of another shape may still pair keys with values.
    kindColumn = -1;
    valueColumn = 1;
    if (sqlite3_prepare_v2(raw, "SELECT key, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK) {
      stmt = nullptr;
    }
  }
  while (stmt != nullptr && sqlite3_step(stmt) == SQLITE_ROW) {
    // The table needs a key that is not NULL, and StoredRow::Read would turn a NULL key into an
    // empty one.
    if (sqlite3_column_type(stmt, 0) == SQLITE_NULL) continue;
    rows.push_back(StoredRow::Read(stmt, 0, kindColumn, valueColumn));
  }
  sqlite3_finalize(stmt);
  sqlite3_close_v2(raw);
  return rows;
}

// 64 MiB. It bounds the file that is copied and also the size a damaged header may ask the copy to
// be padded to.
constexpr std::uintmax_t kLargestSalvage = std::uintmax_t{64} << 20;

// Every row of a damaged save that SQLite can still read, in file order; stops at the
// first unreadable page. Reads a copy, so that the damaged original stays as it was; a
// file cut short is padded back to its size first, or SQLite refuses all of it. Never
// throws: what cannot be read is simply not there.
std::vector<StoredRow> SalvageRows(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return {};
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kLargestSalvage) return {};
  std::filesystem::path copy = path;
  copy += ".reading";
  const auto removeCopy = [&copy] {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"}) {
      std::filesystem::path file = copy;
      file += suffix;
      std::filesystem::remove(file, ignored);
    }
  };
  // A copy left by an interrupted run would make copy_file fail, as it does not overwrite.
  removeCopy();
  std::filesystem::copy_file(path, copy, ec);
  std::filesystem::path wal = path;
  wal += "-wal";
  std::filesystem::path walCopy = copy;
  walCopy += "-wal";
  std::error_code noWal;
  // Committed rows may still be only in the write-ahead log. SQLite looks for it under the
  // database's name plus "-wal", so its copy is named after the copied file. A missing log is
  // normal and leaves ec clear, but a log that fails to copy ends the salvage.
  if (!ec && std::filesystem::is_regular_file(wal, noWal)) {
    std::filesystem::copy_file(wal, walCopy, ec);
  }
  std::vector<StoredRow> rows;
  if (!ec) {
    const std::uintmax_t wanted = SizeInHeader(copy);
    // The added bytes are zeros. A file cut at 30000 bytes whose header says 40960 grows by 10960,
    // and its intact pages can be read again. When resizing fails, the copy is still tried as it
    // is.
    if (wanted > size && wanted <= kLargestSalvage) std::filesystem::resize_file(copy, wanted, ec);
    rows = ReadRows(copy);
  }
  removeCopy();
  return rows;
}

// Moves `from` (and its journal files) to `to`; false when the file itself cannot move.
bool MoveAside(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  if (ec) return false;
  // Journals left under the old name would lie beside the fresh save that takes its place. Under
  // the new name SalvageRows finds the log next to the moved file.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path journal = from;
    journal += suffix;
    std::filesystem::path journalAside = to;
    journalAside += suffix;
    if (std::filesystem::exists(journal, ec)) std::filesystem::rename(journal, journalAside, ec);
  }
  return true;
}

}  // namespace

void SqlitePrefs::DbCloser::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}
void SqlitePrefs::StmtFinalizer::operator()(sqlite3_stmt* stmt) const {
  sqlite3_finalize(stmt);
}

// Returns with an open, loaded save or throws. SQLite creates a missing file but not missing
// folders, so those are made first.
SqlitePrefs::SqlitePrefs(std::filesystem::path path) : path_(std::move(path)) {
  if (path_.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    if (ec) {
      throw PrefsFileError("Cannot create the folder of the save file \"" + path_.string() +
                           "\": " + ec.message());
    }
  }
  std::string damage;
  try {
    Open();
    return;
  } catch (const SqliteFailure& e) {
    // An existing file that merely cannot be written is left where it is, since its contents may
    // be perfectly good. Other failures go on to Recover.
    if (IsUnwritable(e.Code()) && std::filesystem::is_regular_file(path_)) {
      throw PrefsFileError("The save file \"" + path_.string() +
                           "\" cannot be written, so the game would not be kept: " + e.what());
    }
    damage = e.what();
  }
  Recover(damage);
}

// The flush needs the connection and statements, which are destroyed only after this body.
// Statements go before db_, because db_ is declared ahead of them.
SqlitePrefs::~SqlitePrefs() {
  Flush();
}

void SqlitePrefs::Exec(const char* sql) {
  char* error = nullptr;
  const int rc = sqlite3_exec(db_.get(), sql, nullptr, nullptr, &error);
  if (rc != SQLITE_OK) {
    // The message is copied before sqlite3_free releases it.
    std::string what = error != nullptr ? error : sqlite3_errmsg(db_.get());
    sqlite3_free(error);
    throw SqliteFailure(sqlite3_extended_errcode(db_.get()), what);
  }
}

SqlitePrefs::Stmt SqlitePrefs::Prepare(const char* sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr) != SQLITE_OK) {
    throw SqliteFailure(sqlite3_extended_errcode(db_.get()), sqlite3_errmsg(db_.get()));
  }
  return Stmt(raw);
}

// Each step relies on the one before it, and any of them may throw SqliteFailure. Recover calls
// this a second time for the fresh file.
void SqlitePrefs::Open() {
  // Nothing at the path is fine, as SQLite will create the file. A folder, or a link that leads to
  // no regular file, is refused with a code that IsUnwritable does not list, so the constructor
  // moves it aside.
  const auto status = std::filesystem::symlink_status(path_);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(path_)) {
    throw SqliteFailure(SQLITE_NOTADB, "it is not a file");
  }
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Owned before rc is looked at, so that a connection from a failed open is closed too.
  db_.reset(raw);
  if (rc != SQLITE_OK) {
    throw SqliteFailure(rc, raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
  }
  sqlite3_busy_timeout(db_.get(), 2000);
  // Comes before the first statement that writes: switching to WAL and creating the table would
  // alter a database that belongs to something else.
  CheckIsOurs();
  Exec("PRAGMA journal_mode=WAL");
  Exec("PRAGMA synchronous=NORMAL");
  // The value column has no declared type, so SQLite converts nothing on the way in and a float
  // 3.0 stays a float instead of becoming an integer.
  Exec(
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)");
  CheckWritable();
  upsert_ = Prepare(
      "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
      "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
  remove_ = Prepare("DELETE FROM prefs WHERE key = ?1");
  removeAll_ = Prepare("DELETE FROM prefs");
  Load();
}

void SqlitePrefs::CheckIsOurs() {
  // Reads every page and checks the key index against the rows: a file cut short or
  // overwritten shows here, and so does an index that would make every later commit fail.
  Stmt check = Prepare("PRAGMA integrity_check");
  // sqlite3_open_v2 hardly touches the file, so this first statement is where a file that is no
  // database fails. A healthy one gives a single row, "ok".
  int rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) {
    throw SqliteFailure(sqlite3_extended_errcode(db_.get()), sqlite3_errmsg(db_.get()));
  }
  const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  if (verdict == nullptr || std::string_view(verdict) != "ok") {
    throw SqliteFailure(SQLITE_CORRUPT, std::string("damaged: ") + (verdict ? verdict : "?"));
  }
  check.reset();

  Stmt tables = Prepare("SELECT name FROM sqlite_schema WHERE type = 'table'");
  while ((rc = sqlite3_step(tables.get())) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(tables.get(), 0));
    if (name == nullptr || std::string_view(name) != "prefs") {
      throw SqliteFailure(SQLITE_NOTADB, "it holds tables of another kind");
    }
  }
  if (rc != SQLITE_DONE) {
    throw SqliteFailure(sqlite3_extended_errcode(db_.get()), sqlite3_errmsg(db_.get()));
  }
  tables.reset();

  Stmt columns = Prepare("SELECT name FROM pragma_table_info('prefs')");
  std::set<std::string, std::less<>> names;
  while (sqlite3_step(columns.get()) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0));
    if (name != nullptr) names.emplace(name);
  }
  // No columns means no table yet, as in a new file, and Open creates it. Otherwise exactly these
  // three must be there: a table with only key and value is refused here, and ReadRows then
  // salvages it through its second query.
  const bool fresh = names.empty();
  if (!fresh && (names.size() != 3 || names.count("key") == 0 || names.count("kind") == 0 ||
                 names.count("value") == 0)) {
    throw SqliteFailure(SQLITE_NOTADB, "its table of values has another shape");
  }
}

void SqlitePrefs::CheckWritable() {
  // A real write at every start: a save that cannot take one is refused now rather than
  // after a game played for nothing.
  Exec("BEGIN IMMEDIATE");
  try {
    Exec("PRAGMA user_version = 1");
    Exec("COMMIT");
  } catch (const SqliteFailure&) {
    // The connection must not stay inside the failed transaction. The result is ignored because
    // the first error is the one to report.
    sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

void SqlitePrefs::Close() {
  // Statements go first: sqlite3_close_v2 keeps a connection alive while it still has unfinalized
  // statements, and Recover is about to rename the file.
  upsert_.reset();
  remove_.reset();
  removeAll_.reset();
  db_.reset();
}

void SqlitePrefs::Load() {
  Stmt select = Prepare("SELECT key, kind, value FROM prefs");
  // Rows are gathered completely before Adopt sees them. If a later page fails, values_ is still
  // empty and Recover starts from nothing.
  std::vector<StoredRow> rows;
  while (true) {
    const int rc = sqlite3_step(select.get());
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) {
      throw SqliteFailure(sqlite3_extended_errcode(db_.get()), sqlite3_errmsg(db_.get()));
    }
    rows.push_back(StoredRow::Read(select.get(), 0, 1, 2));
  }
  Adopt(rows, false);
}

// Puts rows into memory. With markAll false they come from the open save and need no writing back;
// with markAll true they come from a salvaged file, so Set marks them for the fresh one.
void SqlitePrefs::Adopt(const std::vector<StoredRow>& rows, bool markAll) {
  std::vector<const StoredRow*> damaged;
  for (const StoredRow& row : rows) {
    DecodedRow decoded = DecodeRow(row);
    if (!decoded.value.has_value()) {
      damaged.push_back(&row);
      continue;
    }
    if (markAll) {
      Set(row.key, std::move(*decoded.value));
    } else {
      values_.SetValue(row.key, *decoded.value);
    }
  }
  // After the readable rows, so that the copy is not overwritten by an older one.
  for (const StoredRow* row : damaged) {
    const std::string aside = row->key + ".damaged";
    Log::Warning("Stored preference \"" + row->key + "\" could not be read (" +
                 DecodeRow(*row).problem + "); kept as \"" + aside + "\", the default is used");
    // An "int" row "volume" holding the text "loud" becomes "volume.damaged" with the value
    // "loud". Marking "volume" as well makes the next commit delete its row, so the warning does
    // not return at each start.
    Set(aside, DamagedCopy(*row));
    values_.DeleteKey(row->key);
    dirty_.Add(row->key);
  }
}

void SqlitePrefs::Recover(const std::string& problem) {
  // Releases the old file before it is renamed and a new one opened under its name.
  Close();
  SaveRecovery recovery;
  recovery.problem = problem;
  recovery.movedTo = AsideName(path_);
  if (!MoveAside(path_, recovery.movedTo)) {
    throw PrefsFileError("The save file \"" + path_.string() + "\" cannot be read (" + problem +
                         ") and cannot be moved aside to start afresh");
  }
  const std::vector<StoredRow> rows = SalvageRows(recovery.movedTo);
  try {
    Open();
  } catch (const SqliteFailure& e) {
    throw PrefsFileError("A fresh save file \"" + path_.string() +
                         "\" cannot be made: " + e.what());
  }
  Adopt(rows, true);
  // Copies kept under ".damaged" names are counted too.
  recovery.valuesKept = values_.Entries().size();
  Flush();
  Log::Warning(fmt::format(
      "The save file \"{}\" could not be read ({}); it was moved to \"{}\" and {} stored "
      "value(s) were kept",
      path_.string(), problem, recovery.movedTo.string(), recovery.valuesKept));
  recovery_ = std::move(recovery);
}

void SqlitePrefs::Set(std::string_view key, PrefValue value) {
  // The comparison includes the type, so replacing int 1 by float 1.0 counts as a change and the
  // new kind is saved. Setting the same value again costs no transaction.
  if (values_.GetValue(key) == value) return;
  values_.SetValue(key, value);
  dirty_.Add(key);
}

void SqlitePrefs::DeleteKey(std::string_view key) {
  values_.DeleteKey(key);
  // Marked even when absent here: a row skipped at loading is deleted from the file too.
  dirty_.Add(key);
}

void SqlitePrefs::DeleteAll() {
  values_.DeleteAll();
  // Earlier marks are dropped because emptying the table covers them. Keys set afterwards are
  // marked anew, and Commit writes them after the deletion.
  dirty_.Clear();
  deleteAll_ = true;
}

void SqlitePrefs::Flush() {
  if (!HasPendingChanges()) return;
  try {
    Commit();
    dirty_.Clear();
    deleteAll_ = false;
    failing_ = false;
  } catch (const PrefsFileError& e) {
    // Ends a transaction that a failed step or COMMIT left open; otherwise the next BEGIN would
    // fail. If BEGIN itself failed there is nothing to roll back, and that error is ignored.
    sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    if (!failing_) Log::Error(std::string("Preferences not saved: ") + e.what());
    failing_ = true;
  }
}

// Writes the state memory has now, not a history of calls: a marked key that memory holds is
// upserted, and one it lacks is deleted. Throws PrefsFileError with the transaction possibly open,
// which Flush rolls back.
void SqlitePrefs::Commit() {
  const auto check = [&](int rc, int expected) {
    if (rc != expected) {
      // The message is read at once, before resetting or rolling back can replace it.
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
      check(sqlite3_bind_text(stmt, 2, kPrefKindInt, -1, SQLITE_STATIC), SQLITE_OK);
      check(sqlite3_bind_int64(stmt, 3, *i), SQLITE_OK);
    } else if (const float* f = std::get_if<float>(&*value)) {
      check(sqlite3_bind_text(stmt, 2, kPrefKindFloat, -1, SQLITE_STATIC), SQLITE_OK);
      // Widening a float to double is exact, so loading gives back the same float.
      check(sqlite3_bind_double(stmt, 3, static_cast<double>(*f)), SQLITE_OK);
    } else {
      const std::string& s = std::get<std::string>(*value);
      check(sqlite3_bind_text(stmt, 2, kPrefKindString, -1, SQLITE_STATIC), SQLITE_OK);
      check(sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT),
            SQLITE_OK);
    }
    check(sqlite3_step(stmt), SQLITE_DONE);
  }
  check(sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
}

}  // namespace engine
