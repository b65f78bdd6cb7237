#pragma once
// What the SQLite store writer and the read-only peek share: the handles, the file format
// of a store (its schema and header) and the checks that tell a store file of ours from damage.
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mw::sqlite_store {

namespace fs = std::filesystem;

// Files SQLite may keep next to a store: the rollback journal, the write-ahead log and its
// shared-memory index. They belong to the store and travel with it when it is kept aside.
inline constexpr const char* companions[] = {"-journal", "-wal", "-shm"};

// <dir>/<name>.sqlite: the file of the store of that name.
inline fs::path store_file(const std::string& dir, const std::string& name) { return fs::path(dir) / (name + ".sqlite"); }
inline fs::path companion(const fs::path& store, const char* suffix) { return fs::path(store.native() + suffix); }
// Whether a regular file stands at `path` itself (a link is not followed: it may lead anywhere).
bool regular_file(const fs::path& path);
// The size of the file at `path`; 0 when there is none or it cannot be told.
std::uintmax_t size_or_zero(const fs::path& path);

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

// 1 to 64 characters of [A-Za-z0-9_-]: a name that cannot reach outside the data folder.
bool valid_store_name(std::string_view name);

bool exec(sqlite3* db, const char* sql, std::string& err);
// Runs a statement that yields one text value (a pragma read).
bool query_text(sqlite3* db, const char* sql, std::string& out, std::string& err);

// Connection settings every store connection uses, before it reads anything: a store file may be
// hostile, so no schema tricks and cells checked as they are read.
bool configure_connection(sqlite3* db, std::string& err);

// The statement that creates the one table, and the header of a store file of ours.
std::string creation_sql();

// A row whose key is not text or whose value is not the 64-bit pattern of a double.
struct BadRow {
  std::optional<std::string> text_key;  // the key, when it is text
  // For a log line: `the row "tuto8" holds text, not a number` (the key quoted and escaped).
  std::string description;
  std::unique_ptr<sqlite3_value, decltype(&sqlite3_value_free)> raw{nullptr, &sqlite3_value_free};  // the key as stored
};
struct StoreRows {
  std::map<std::string, double, std::less<>> data;
  std::vector<BadRow> bad;
};

// Verdict on an open connection's file.
enum class Check {
  sound,     // a store of ours; `rows` holds its contents and any rows of the wrong type
  damaged,   // not a store of ours, or a damaged one
  cannot,    // SQLite could not look (busy, locked, no memory, refused, an I/O error): says nothing
};
Check check_store(sqlite3* db, StoreRows& rows, std::string& err);
// Reads every row; false (with `err`) when SQLite fails while reading.
bool read_rows(sqlite3* db, StoreRows& rows, std::string& err);
// Whether a failure with this SQLite result code says nothing about the file's contents.
bool says_nothing_about_contents(int code);

// What is wrong with an existing store file or its companions before SQLite looks at them; empty
// when nothing is.
std::string file_problem(const fs::path& path, const fs::file_status& st);
// True when the system refuses to let this process read the store file or one of its companions
// (their permissions), with the reason: such a store may well hold somebody's progress.
bool read_refused(const fs::path& path, std::string& why);
// True when another process holds SQLite's lock bytes on the file: a game has the store open.
bool held_by_another_process(const fs::path& path);
// Makes renames and creations in `dir` durable (a no-op where the platform has no such call).
void sync_dir(const fs::path& dir);
// Makes a file's contents durable.
bool sync_file(const fs::path& path);

// A key as a log line may show it: quoted and shortened (platform/services/log.h).
std::string printable_key(std::string_view key);
std::string in_quotes(std::string_view s);

}  // namespace mw::sqlite_store
