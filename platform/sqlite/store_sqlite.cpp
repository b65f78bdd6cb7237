// SQLite backend of the stores: one database file per store, <dir>/<name>.sqlite.
//
// File format. One table, kv(key TEXT PRIMARY KEY, bits INTEGER) WITHOUT ROWID. A value is kept
// as the 64-bit pattern of the double in an INTEGER column, not as a REAL: SQLite turns a NaN
// bound as REAL into NULL and a REAL-affinity column stores integral values as integers (so
// -0.0 would come back as +0.0). The bit pattern round-trips every double exactly, NaN payloads,
// -0.0, infinities and denormals included. The header carries our application_id and a schema
// version (user_version); a file whose header, schema, rows or b-trees are not exactly ours is
// treated as corrupt. Keys are bound as parameters, never spliced into SQL.
//
// Durability. Rollback journal (journal_mode=DELETE) with synchronous=EXTRA, which is FULL plus
// a sync of the folder after the journal is deleted. A commit writes the old pages to
// <name>.sqlite-journal and syncs it, writes and syncs the database, then deletes the journal;
// the deletion is the commit point. A process killed at any moment before it leaves a hot
// journal that the next open rolls back (the previous flushed state); after it the new state is
// on disk, so nothing flushed is lost when the process dies, and with the folder sync not even
// on power loss. Chosen over WAL because a store is one writer with a handful of small commits:
// WAL's concurrent readers and cheaper commits buy nothing here, while its -wal/-shm companions
// (and the shared-memory index, which some phone and network folders do not support) make a
// store more than one file to keep aside, back up or inspect.
//
// Creation is atomic too: a new store is built and committed as <name>.sqlite.new, then renamed
// into place. So an existing <name>.sqlite always had our schema, and a zero-length or
// schema-less file is damage, not a store that was being created.
#include <sqlite3.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "platform/services/log.h"
#include "platform/sqlite/store_sqlite.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace mw {

namespace {

namespace fs = std::filesystem;

constexpr int application_id = 0x4D575354;  // "MWST"
constexpr int schema_version = 1;
constexpr const char* table_sql =
    "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, bits INTEGER NOT NULL) WITHOUT ROWID";
// Companion files SQLite may keep next to a database; they travel with it when it is kept aside.
constexpr const char* sidecars[] = {"-journal", "-wal", "-shm"};
constexpr std::size_t max_name_length = 64;
constexpr int max_kept_aside = 10000;

bool valid_store_name(std::string_view name) {
  if (name.empty() || name.size() > max_name_length) return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// Makes renames and creations in `dir` durable (a no-op where the platform has no such call).
void sync_dir([[maybe_unused]] const fs::path& dir) {
#if defined(__unix__) || defined(__APPLE__)
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    (void)::fsync(fd);
    ::close(fd);
  }
#endif
}

// Failures that say nothing about the file's contents.
bool is_transient(int code) {
  int primary = code & 0xFF;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM;
}

std::string in_quotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

class Stmt {
 public:
  Stmt() = default;
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  ~Stmt() { reset(); }
  void reset() {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }
  bool prepare(sqlite3* db, const char* sql, bool persistent = false) {
    reset();
    return sqlite3_prepare_v3(db, sql, -1, persistent ? SQLITE_PREPARE_PERSISTENT : 0, &stmt_, nullptr) == SQLITE_OK;
  }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

class Connection {
 public:
  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { close(); }
  sqlite3** out() { return &db_; }
  sqlite3* get() const { return db_; }
  void close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
  }
  sqlite3* release() { return std::exchange(db_, nullptr); }
  std::string error() const { return db_ ? sqlite3_errmsg(db_) : "out of memory"; }

 private:
  sqlite3* db_ = nullptr;
};

bool exec(sqlite3* db, const char* sql, std::string& err) {
  char* msg = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
  if (rc != SQLITE_OK) {
    err = msg ? msg : sqlite3_errstr(rc);
    sqlite3_free(msg);
    return false;
  }
  return true;
}

// Runs a statement that yields one integer (a pragma read).
bool query_int(sqlite3* db, const char* sql, long long& out, std::string& err) {
  Stmt st;
  if (!st.prepare(db, sql)) {
    err = sqlite3_errmsg(db);
    return false;
  }
  int rc = sqlite3_step(st.get());
  if (rc != SQLITE_ROW || sqlite3_column_type(st.get(), 0) != SQLITE_INTEGER) {
    err = rc == SQLITE_ROW ? std::string("unexpected pragma value") : sqlite3_errmsg(db);
    return false;
  }
  out = sqlite3_column_int64(st.get(), 0);
  return true;
}

bool configure(sqlite3* db, std::string& err) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 2000);
  // A store file may be hostile: no schema tricks, no writes to the schema by SQL.
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  return exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=EXTRA; PRAGMA cell_size_check=ON;", err);
}

std::string text_column(sqlite3_stmt* st, int col) {
  const unsigned char* p = sqlite3_column_text(st, col);
  int n = sqlite3_column_bytes(st, col);
  if (!p || n <= 0) return {};
  return std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
}

bool read_all(sqlite3* db, std::map<std::string, double, std::less<>>& out, std::string& err) {
  Stmt st;
  if (!st.prepare(db, "SELECT key, bits FROM kv")) {
    err = sqlite3_errmsg(db);
    return false;
  }
  out.clear();
  int rc;
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    if (sqlite3_column_type(st.get(), 0) != SQLITE_TEXT || sqlite3_column_type(st.get(), 1) != SQLITE_INTEGER) {
      err = "a row of the wrong type";
      return false;
    }
    std::string key = text_column(st.get(), 0);
    auto bits = static_cast<std::uint64_t>(sqlite3_column_int64(st.get(), 1));
    out.insert_or_assign(std::move(key), std::bit_cast<double>(bits));
  }
  if (rc != SQLITE_DONE) {
    err = sqlite3_errmsg(db);
    return false;
  }
  return true;
}

// Opens an existing store file and checks that it is whole and ours; reads its contents.
// `open_flags` is SQLITE_OPEN_READWRITE for the game, SQLITE_OPEN_READONLY for inspection.
bool open_existing(const fs::path& path, Connection& conn, std::map<std::string, double, std::less<>>& data,
                   std::string& err, int open_flags = SQLITE_OPEN_READWRITE) {
  conn.close();
  if (sqlite3_open_v2(path.c_str(), conn.out(), open_flags, nullptr) != SQLITE_OK) {
    err = conn.error();
    return false;
  }
  sqlite3* db = conn.get();
  if (!configure(db, err)) return false;
  {
    Stmt st;
    if (!st.prepare(db, "PRAGMA integrity_check")) {
      err = sqlite3_errmsg(db);
      return false;
    }
    int rc = sqlite3_step(st.get());
    if (rc != SQLITE_ROW) {
      err = sqlite3_errmsg(db);
      return false;
    }
    std::string first = text_column(st.get(), 0);
    if (first != "ok") {
      err = "integrity check: " + first;
      return false;
    }
  }
  long long app_id = 0, version = 0;
  if (!query_int(db, "PRAGMA application_id", app_id, err)) return false;
  if (!query_int(db, "PRAGMA user_version", version, err)) return false;
  if (app_id != application_id || version != schema_version) {
    err = "not a store file of this version";
    return false;
  }
  {
    Stmt st;
    if (!st.prepare(db, "SELECT type, name, sql FROM sqlite_schema")) {
      err = sqlite3_errmsg(db);
      return false;
    }
    int rows = 0;
    int rc;
    bool match = true;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
      ++rows;
      if (text_column(st.get(), 0) != "table" || text_column(st.get(), 1) != "kv" ||
          text_column(st.get(), 2) != table_sql)
        match = false;
    }
    if (rc != SQLITE_DONE) {
      err = sqlite3_errmsg(db);
      return false;
    }
    if (rows != 1 || !match) {
      err = "wrong schema";
      return false;
    }
  }
  return read_all(db, data, err);
}

// True when the system refuses to let this process read the file (its permissions), with the
// reason: such a file is somebody's store that we may not touch, not damage.
bool read_refused([[maybe_unused]] const fs::path& path, [[maybe_unused]] std::string& why) {
#if defined(__unix__) || defined(__APPLE__)
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return false;
  }
  if (errno != EACCES && errno != EPERM) return false;
  why = std::strerror(errno);
  return true;
#else
  return false;
#endif
}

// What is wrong with an existing store file before SQLite looks at it; empty when nothing is.
std::string file_problem(const fs::path& path, const fs::file_status& st) {
  std::error_code ec;
  if (!fs::is_regular_file(st)) return "not a regular file";
  if (fs::file_size(path, ec) == 0 && !ec) return "empty file";
  return {};
}

void remove_with_sidecars(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
  for (const char* s : sidecars) fs::remove(fs::path(path.native() + s), ec);
}

// Builds an empty store under a temporary name and renames it into place.
bool create_store_file(const fs::path& path, std::string& err) {
  fs::path tmp = path.native() + ".new";
  remove_with_sidecars(tmp);  // left over by a creation that was interrupted
  // Companions without their database belong to nothing and would be replayed into the new one.
  for (const char* s : sidecars) {
    std::error_code ec;
    fs::remove(fs::path(path.native() + s), ec);
  }
  {
    Connection conn;
    if (sqlite3_open_v2(tmp.c_str(), conn.out(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      err = conn.error();
      return false;
    }
    std::string sql = "BEGIN; PRAGMA application_id=" + std::to_string(application_id) +
                      "; PRAGMA user_version=" + std::to_string(schema_version) + "; " + table_sql + "; COMMIT;";
    if (!configure(conn.get(), err) || !exec(conn.get(), sql.c_str(), err)) {
      conn.close();
      remove_with_sidecars(tmp);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  if (ec) {
    err = "rename: " + ec.message();
    remove_with_sidecars(tmp);
    return false;
  }
  sync_dir(path.parent_path());
  return true;
}

// Moves a damaged store (and its companions) to <path>.corrupt-<n>, n the first free number.
// Returns the new name, or an empty path with `err` set when it could not be moved.
fs::path keep_aside(const fs::path& path, std::string& err) {
  fs::path target;
  for (int n = 1; n <= max_kept_aside; ++n) {
    fs::path cand = path.native() + ".corrupt-" + std::to_string(n);
    std::error_code ec;
    bool taken = fs::exists(fs::symlink_status(cand, ec));
    for (const char* s : sidecars) taken = taken || fs::exists(fs::symlink_status(cand.native() + s, ec));
    if (!taken) {
      target = cand;
      break;
    }
  }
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
  for (const char* s : sidecars) {
    fs::path side = path.native() + s;
    if (!fs::exists(fs::symlink_status(side, ec))) continue;
    fs::rename(side, fs::path(target.native() + s), ec);
    if (ec) fs::remove_all(side, ec);  // must not be replayed into the new store
  }
  sync_dir(path.parent_path());
  return target;
}

class SqliteStoreBackend final : public StoreBackend {
 public:
  SqliteStoreBackend(sqlite3* db, std::map<std::string, double, std::less<>> initial)
      : db_(db), initial_(std::move(initial)) {}
  ~SqliteStoreBackend() override {
    upsert_.reset();  // finalized before the connection closes
    delete_.reset();
    sqlite3_close_v2(db_);
  }

  std::map<std::string, double, std::less<>> load() override {
    if (!loaded_) {
      loaded_ = true;
      return std::move(initial_);
    }
    std::map<std::string, double, std::less<>> data;
    std::string err;
    if (!read_all(db_, data, err)) {
      error_ = err;
      log_line("store file read failed: " + err);
    }
    return data;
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

 private:
  sqlite3* db_;
  std::map<std::string, double, std::less<>> initial_;
  bool loaded_ = false;
  bool prepared_ = false;
  Stmt upsert_;
  Stmt delete_;
  std::string error_;
};

fs::path store_file(const std::string& dir, const std::string& name) { return fs::path(dir) / (name + ".sqlite"); }

}  // namespace

std::unique_ptr<StoreBackend> make_sqlite_store_backend(const std::string& dir, const std::string& name) {
  if (!valid_store_name(name)) {
    log_line("store " + in_quotes(name) + ": invalid store name (letters, digits, _ and - only); kept in memory only");
    return make_memory_store_backend();
  }
  std::error_code ec;
  if (dir.empty()) {
    log_line("store " + name + ": no data folder; kept in memory only");
    return make_memory_store_backend();
  }
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir, ec)) {
    log_line("store " + name + ": cannot create the data folder " + in_quotes(dir) +
             (ec ? ": " + ec.message() : std::string()) + "; kept in memory only");
    return make_memory_store_backend();
  }
  const fs::path path = store_file(dir, name);
  Connection conn;
  std::map<std::string, double, std::less<>> data;

  auto st = fs::status(path, ec);
  if (fs::exists(st)) {
    std::string problem = file_problem(path, st);
    if (std::string why; problem.empty() && read_refused(path, why)) {
      // Not ours to judge: moving or replacing it would make the player's progress look lost.
      log_line("store " + name + ": " + path.string() + " may not be read (" + why +
               "); it is left as it is and this session runs from memory without saving");
      return make_memory_store_backend();
    }
    if (problem.empty()) {
      if (open_existing(path, conn, data, problem))
        return std::make_unique<SqliteStoreBackend>(conn.release(), std::move(data));
      if (conn.get() && is_transient(sqlite3_errcode(conn.get()))) {
        // Busy (another process holds the file) or out of memory says nothing about the file:
        // leave it where it is and run this session from memory.
        log_line("store " + name + ": " + path.string() + " cannot be opened now (" + problem + "); kept in memory only");
        return make_memory_store_backend();
      }
      if (problem.empty()) problem = "unreadable";
    }
    conn.close();
    data.clear();
    std::string why;
    fs::path kept = keep_aside(path, why);
    if (kept.empty()) {
      log_line("store " + name + ": " + path.string() + " is damaged (" + problem +
               ") and could not be kept aside (" + why + "); kept in memory only");
      return make_memory_store_backend();
    }
    log_line("store " + name + ": " + path.string() + " is damaged (" + problem + "); kept aside as " +
             kept.filename().string() + ", starting an empty store");
  }
  std::string err;
  if (!create_store_file(path, err) || !open_existing(path, conn, data, err)) {
    log_line("store " + name + ": cannot create " + path.string() + ": " + err + "; kept in memory only");
    return make_memory_store_backend();
  }
  return std::make_unique<SqliteStoreBackend>(conn.release(), std::move(data));
}

StoreInspection inspect_sqlite_store(const std::string& dir, const std::string& name) {
  StoreInspection out;
  const fs::path path = store_file(dir, name);
  out.file = path.string();
  auto fail = [&](StoreInspection::State state, std::string problem) {
    out.state = state;
    out.problem = std::move(problem);
    out.data.clear();
    return out;
  };
  if (!valid_store_name(name)) return fail(StoreInspection::State::unreadable, "invalid store name");
  std::error_code ec;
  auto st = fs::status(path, ec);
  if (!fs::exists(st)) {
    out.state = StoreInspection::State::absent;
    return out;
  }
  if (std::string problem = file_problem(path, st); !problem.empty())
    return fail(StoreInspection::State::damaged, problem);
  if (std::string why; read_refused(path, why)) return fail(StoreInspection::State::unreadable, why);
  Connection conn;
  std::string problem;
  if (open_existing(path, conn, out.data, problem, SQLITE_OPEN_READONLY)) {
    out.state = StoreInspection::State::readable;
    return out;
  }
  // Busy, or a journal of an unfinished flush that only a writer may roll back: not damage.
  int code = conn.get() ? sqlite3_errcode(conn.get()) & 0xFF : SQLITE_NOMEM;
  bool damage = !is_transient(code) && code != SQLITE_READONLY && code != SQLITE_CANTOPEN && code != SQLITE_PERM;
  return fail(damage ? StoreInspection::State::damaged : StoreInspection::State::unreadable,
              problem.empty() ? "unreadable" : problem);
}

}  // namespace mw
