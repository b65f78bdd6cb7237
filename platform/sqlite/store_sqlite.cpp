// SQLite backend of the stores: one database file per store, <dir>/<name>.sqlite.
//
// File format. One table, kv(key TEXT PRIMARY KEY, bits INTEGER) WITHOUT ROWID. A value is kept
// as the 64-bit pattern of the double in an INTEGER column, not as a REAL: SQLite turns a NaN
// bound as REAL into NULL and a REAL-affinity column stores integral values as integers (so
// -0.0 would come back as +0.0). The bit pattern round-trips every double exactly, NaN payloads,
// -0.0, infinities and denormals included. The header carries our application_id and a schema
// version (user_version); a file whose header, schema or b-trees are not exactly ours is treated
// as damaged. A row of the wrong type (text, a real, a blob or null where the bits belong, or a
// key that is not text) is not damage of the file: that row alone is dropped, after a copy of the
// file is kept. Keys are bound as parameters, never spliced into SQL.
//
// Durability. Write-ahead logging (journal_mode=WAL) with synchronous=FULL. A flush appends the
// changed pages to <name>.sqlite-wal, the last of them marked as a commit, and syncs the log
// once; that sync is the commit point. A process killed before it leaves frames without a commit,
// which every reader ignores (the previous flushed state); after it the flush is in the log, so
// nothing flushed is lost when the process dies or the power fails. The first sync of a new log
// also syncs the folder, so the log itself survives a power cut. While the store is open its log
// and the log's shared-memory index (<name>.sqlite-shm) lie beside it; closing the store copies
// the log into the database (a checkpoint, synced) and deletes both, so a cleanly closed store is
// one file. SQLite also checkpoints on its own when the log grows past 1000 pages. Where the
// folder cannot hold the shared-memory index, SQLite refuses the log and the store keeps a
// rollback journal with synchronous=EXTRA: 4 to 5 syncs a flush, the same guarantees.
//
// Creation is atomic: a new store is built and committed as <name>.sqlite.new, then renamed
// into place. So an existing <name>.sqlite always had our schema, and a zero-length or
// schema-less file is damage, not a store that was being created.
#include "platform/sqlite/store_sqlite.h"

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "platform/services/log.h"
#include "platform/sqlite/store_file.h"

namespace mw {

namespace {

using namespace sqlite_store;

constexpr int max_numbered_copies = 10000;

bool exists_at_all(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

void remove_companions(const fs::path& path) {
  std::error_code ec;
  for (const char* s : companions) fs::remove(companion(path, s), ec);
}

void remove_with_companions(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
  remove_companions(path);
}

// <path><infix><n> for the first n whose name and companions' names are all free; empty if none.
fs::path first_free_name(const fs::path& path, const std::string& infix) {
  for (int n = 1; n <= max_numbered_copies; ++n) {
    fs::path cand = path.native() + infix + std::to_string(n);
    bool taken = exists_at_all(cand);
    for (const char* s : companions) taken = taken || exists_at_all(companion(cand, s));
    if (!taken) return cand;
  }
  return {};
}

// Opens the connection a writer uses. Until the file has passed its checks the connection does
// not checkpoint when it closes, so a file found damaged is kept aside exactly as it was found.
bool open_for_writing(const fs::path& path, Connection& conn, std::string& err) {
  conn.close();
  if (sqlite3_open_v2(path.c_str(), conn.out(), SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    err = conn.error();
    return false;
  }
  sqlite3_db_config(conn.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  return configure_connection(conn.get(), err);
}

// Puts the open store in the journal mode asked for; a folder that cannot hold the log's
// shared-memory index keeps the rollback journal.
bool set_journal(sqlite3* db, StoreJournal journal, std::string& err) {
  std::string mode;
  if (journal == StoreJournal::write_ahead) {
    if (!query_text(db, "PRAGMA journal_mode=WAL", mode, err)) return false;
    if (mode == "wal") return exec(db, "PRAGMA synchronous=FULL", err);
  }
  if (!query_text(db, "PRAGMA journal_mode=DELETE", mode, err)) return false;
  return exec(db, "PRAGMA synchronous=EXTRA", err);
}

// Renames a file built under the temporary name `tmp` over `target` and makes the rename
// durable; when the rename fails, `tmp` and its companions are removed.
bool rename_into_place(const fs::path& tmp, const fs::path& target, std::string& err) {
  std::error_code ec;
  fs::rename(tmp, target, ec);
  if (ec) {
    err = "rename: " + ec.message();
    remove_with_companions(tmp);
    return false;
  }
  sync_dir(target.parent_path());
  return true;
}

// Builds an empty store under a temporary name and renames it into place.
bool create_store_file(const fs::path& path, std::string& err) {
  fs::path tmp = path.native() + ".new";
  remove_with_companions(tmp);  // left over by a creation that was interrupted
  // Companions without their database belong to nothing and would be replayed into the new one.
  remove_companions(path);
  {
    Connection conn;
    if (sqlite3_open_v2(tmp.c_str(), conn.out(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      err = conn.error();
      return false;
    }
    if (!configure_connection(conn.get(), err) || !set_journal(conn.get(), StoreJournal::rollback, err) ||
        !exec(conn.get(), creation_sql().c_str(), err)) {
      conn.close();
      remove_with_companions(tmp);
      return false;
    }
  }
  return rename_into_place(tmp, path, err);
}

// Moves a damaged store (and its companions) to <path>.corrupt-<n>, n the first free number.
// Returns the new name, or an empty path with `err` set when it could not be moved.
fs::path keep_aside(const fs::path& path, std::string& err) {
  fs::path target = first_free_name(path, ".corrupt-");
  if (target.empty()) {
    err = "no free name to keep it aside";
    return {};
  }
  std::error_code ec;
  fs::rename(path, target, ec);
  if (ec) {
    err = ec.message();
    return {};
  }
  for (const char* s : companions) {
    fs::path side = companion(path, s);
    if (!exists_at_all(side)) continue;
    fs::rename(side, companion(target, s), ec);
    if (ec) fs::remove_all(side, ec);  // must not be replayed into the new store
  }
  sync_dir(path.parent_path());
  return target;
}

// Copies the committed contents of `db` page for page into `target` (built under a temporary
// name, synced, then renamed over any earlier file of that name).
bool copy_store(sqlite3* db, const fs::path& target, std::string& err) {
  const fs::path tmp = target.native() + ".new";
  remove_with_companions(tmp);
  {
    Connection copy;
    if (sqlite3_open_v2(tmp.c_str(), copy.out(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      err = copy.error();
      return false;
    }
    sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", db, "main");
    if (!backup) {
      err = copy.error();
      copy.close();
      remove_with_companions(tmp);
      return false;
    }
    const int step = sqlite3_backup_step(backup, -1);
    const int finish = sqlite3_backup_finish(backup);
    if (step != SQLITE_DONE || finish != SQLITE_OK) {
      err = sqlite3_errstr(step != SQLITE_DONE ? step : finish);
      copy.close();
      remove_with_companions(tmp);
      return false;
    }
  }
  if (!sync_file(tmp)) {
    err = "cannot sync the copy";
    remove_with_companions(tmp);
    return false;
  }
  return rename_into_place(tmp, target, err);
}

class SqliteStoreBackend final : public StoreBackend {
 public:
  SqliteStoreBackend(sqlite3* db, fs::path path, std::map<std::string, double, std::less<>> initial)
      : db_(db), path_(std::move(path)), initial_(std::move(initial)) {}
  ~SqliteStoreBackend() override {
    upsert_.reset();  // finalized before the connection closes
    delete_.reset();
    // The last connection to close checkpoints the log into the database and deletes the log
    // and its index.
    sqlite3_close_v2(db_);
  }

  std::map<std::string, double, std::less<>> load() override {
    if (!loaded_) {
      loaded_ = true;
      return std::move(initial_);
    }
    StoreRows rows;
    std::string err;
    if (!read_rows(db_, rows, err)) {
      error_ = err;
      log_line("store file read failed: " + err);
    }
    return std::move(rows.data);
  }

  bool write(const std::map<std::string, std::optional<double>, std::less<>>& changes) override {
    error_.clear();
    if (!prepared_) {
      if (!upsert_.prepare(db_,
                           "INSERT INTO kv(key, bits) VALUES(?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET bits = excluded.bits",
                           true) ||
          !delete_.prepare(db_, "DELETE FROM kv WHERE key = ?1", true)) {
        error_ = sqlite3_errmsg(db_);
        return false;
      }
      prepared_ = true;
    }
    if (!exec(db_, "BEGIN IMMEDIATE", error_)) return false;
    bool ok = true;
    for (const auto& [key, value] : changes) {
      sqlite3_stmt* st = value ? upsert_.get() : delete_.get();
      const char* text = key.empty() ? "" : key.data();
      int rc = sqlite3_bind_text64(st, 1, text, key.size(), SQLITE_STATIC, SQLITE_UTF8);
      if (rc == SQLITE_OK && value)
        rc = sqlite3_bind_int64(st, 2, static_cast<sqlite3_int64>(std::bit_cast<std::uint64_t>(*value)));
      if (rc == SQLITE_OK) rc = sqlite3_step(st);
      if (rc != SQLITE_DONE) {
        error_ = sqlite3_errmsg(db_);
        ok = false;
      }
      sqlite3_reset(st);
      sqlite3_clear_bindings(st);
      if (!ok) break;
    }
    if (ok && !exec(db_, "COMMIT", error_)) ok = false;
    if (!ok && !sqlite3_get_autocommit(db_)) {
      std::string ignored;
      exec(db_, "ROLLBACK", ignored);
    }
    return ok;
  }

  std::string last_error() const override { return error_; }

  std::string keep_copy(std::string_view suffix) override {
    const fs::path target = path_.native() + std::string(suffix);
    error_.clear();
    if (!copy_store(db_, target, error_)) return {};
    return target.filename().string();
  }

 private:
  sqlite3* db_;
  fs::path path_;
  std::map<std::string, double, std::less<>> initial_;
  bool loaded_ = false;
  bool prepared_ = false;
  Stmt upsert_;
  Stmt delete_;
  std::string error_;
};

// Deletes the rows of the wrong type in one transaction.
bool drop_rows(sqlite3* db, const std::vector<BadRow>& bad, std::string& err) {
  Stmt del;
  if (!del.prepare(db, "DELETE FROM kv WHERE key IS ?1")) {
    err = sqlite3_errmsg(db);
    return false;
  }
  if (!exec(db, "BEGIN IMMEDIATE", err)) return false;
  for (const BadRow& row : bad) {
    if (sqlite3_bind_value(del.get(), 1, row.raw.get()) != SQLITE_OK || sqlite3_step(del.get()) != SQLITE_DONE) {
      err = sqlite3_errmsg(db);
      std::string ignored;
      exec(db, "ROLLBACK", ignored);
      return false;
    }
    sqlite3_reset(del.get());
  }
  return exec(db, "COMMIT", err);
}

// The name of the copy kept before rows of the wrong type are dropped; empty when none is free.
fs::path copy_name_for(const fs::path& path, const std::vector<BadRow>& bad, const SqliteStoreOptions& options) {
  std::vector<std::string> keys;
  for (const BadRow& row : bad)
    if (row.text_key) keys.push_back(*row.text_key);
  std::string suffix = options.copy_for_dropped_rows ? options.copy_for_dropped_rows(keys) : std::string();
  return suffix.empty() ? first_free_name(path, ".bad-rows-") : fs::path(path.native() + suffix);
}

// Keeps a copy of the file, then drops its rows of the wrong type, one log line each. False
// (with `err`) when either step failed: then the file is left as it is.
bool drop_bad_rows(sqlite3* db, const fs::path& path, const StoreRows& rows, const SqliteStoreOptions& options,
                   const std::string& name, std::string& err) {
  const fs::path copy = copy_name_for(path, rows.bad, options);
  if (copy.empty()) {
    err = "no free name for a copy";
    return false;
  }
  if (!copy_store(db, copy, err) || !drop_rows(db, rows.bad, err)) return false;
  for (const BadRow& row : rows.bad)
    log_line("store " + name + ": " + row.description + "; the row is dropped, the file as it was is kept as " +
             copy.filename().string());
  return true;
}

enum class Opened { store, damaged, left_alone };

// Opens an existing store file for the game: checks it, drops rows of the wrong type, sets the
// journal. `backend` is set when the file is usable or left alone; `problem` says why not.
Opened open_existing(const fs::path& path, const std::string& name, const SqliteStoreOptions& options,
                     std::unique_ptr<StoreBackend>& backend, std::string& problem) {
  Connection conn;
  StoreRows rows;
  const Check check = open_for_writing(path, conn, problem) ? check_store(conn.get(), rows, problem) : Check::cannot;
  if (check == Check::damaged) return Opened::damaged;
  if (check == Check::cannot || !set_journal(conn.get(), options.journal, problem)) {
    // Busy (another process holds the file), refused or out of memory says nothing about the
    // file: leave it where it is and run this session from memory.
    log_line("store " + name + ": " + path.string() + " cannot be opened now (" + problem +
             "); it is left as it is and this session runs from memory without saving");
    backend = make_stand_in_store_backend();
    return Opened::left_alone;
  }
  if (!rows.bad.empty() && !drop_bad_rows(conn.get(), path, rows, options, name, problem)) {
    log_line("store " + name + ": " + rows.bad.front().description + ", and a copy of the file cannot be kept (" +
             problem + "); it is left as it is and this session runs from memory without saving");
    backend = make_stand_in_store_backend(std::move(rows.data));
    return Opened::left_alone;
  }
  sqlite3_db_config(conn.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  backend = std::make_unique<SqliteStoreBackend>(conn.release(), path, std::move(rows.data));
  return Opened::store;
}

}  // namespace

std::unique_ptr<StoreBackend> make_sqlite_store_backend(const std::string& dir, const std::string& name,
                                                        const SqliteStoreOptions& options) {
  if (!valid_store_name(name)) {
    log_line("store " + in_quotes(shortened(name)) + ": invalid store name (letters, digits, _ and - only); kept in memory only");
    return make_stand_in_store_backend();
  }
  std::error_code ec;
  if (dir.empty()) {
    log_line("store " + name + ": no data folder; kept in memory only");
    return make_stand_in_store_backend();
  }
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir, ec)) {
    log_line("store " + name + ": cannot create the data folder " + in_quotes(dir) +
             (ec ? ": " + ec.message() : std::string()) + "; kept in memory only");
    return make_stand_in_store_backend();
  }
  const fs::path path = store_file(dir, name);
  std::unique_ptr<StoreBackend> backend;

  auto st = fs::status(path, ec);
  if (fs::exists(st)) {
    std::string problem = file_problem(path, st);
    if (std::string why; problem.empty() && read_refused(path, why)) {
      // Not ours to judge: moving or replacing it would make the player's progress look lost.
      log_line("store " + name + ": " + path.string() + " may not be read (" + why +
               "); it is left as it is and this session runs from memory without saving");
      return make_stand_in_store_backend();
    }
    if (problem.empty()) {
      if (open_existing(path, name, options, backend, problem) != Opened::damaged) return backend;
      if (problem.empty()) problem = "unreadable";
    }
    std::string why;
    fs::path kept = keep_aside(path, why);
    if (kept.empty()) {
      log_line("store " + name + ": " + path.string() + " is damaged (" + problem +
               ") and could not be kept aside (" + why + "); kept in memory only");
      return make_stand_in_store_backend();
    }
    log_line("store " + name + ": " + path.string() + " is damaged (" + problem + "); kept aside as " +
             kept.filename().string() + ", starting an empty store");
  }
  std::string err;
  if (!create_store_file(path, err) || open_existing(path, name, options, backend, err) == Opened::damaged) {
    log_line("store " + name + ": cannot create " + path.string() + ": " + err + "; kept in memory only");
    return make_stand_in_store_backend();
  }
  return backend;
}

}  // namespace mw
