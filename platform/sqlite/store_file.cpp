#include "platform/sqlite/store_file.h"

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/services/log.h"
#include "platform/sqlite/wal_log.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace mw::sqlite_store {

namespace {

constexpr int application_id = 0x4D575354;  // "MWST"
constexpr int schema_version = 1;
constexpr const char* table_sql =
    "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, bits INTEGER NOT NULL) WITHOUT ROWID";
constexpr std::size_t max_name_length = 64;

// SQLite's lock bytes: the pending byte at 1 GiB, the reserved byte after it and the shared range
// of 510 bytes (the file format's lock-byte page).
constexpr off_t lock_bytes_start = 0x40000000;
constexpr off_t lock_bytes_length = 512;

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

std::string text_column(sqlite3_stmt* st, int col) {
  const unsigned char* p = sqlite3_column_text(st, col);
  int n = sqlite3_column_bytes(st, col);
  if (!p || n <= 0) return {};
  return std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
}

std::string kind_of(int type) {
  switch (type) {
    case SQLITE_TEXT: return "text";
    case SQLITE_FLOAT: return "a real";
    case SQLITE_BLOB: return "a blob";
    case SQLITE_NULL: return "null";
    default: return "an integer";
  }
}

// The step that failed, as a verdict: SQLite's own word on damage, or nothing said.
Check failed(sqlite3* db, std::string& err) {
  err = sqlite3_errmsg(db);
  return says_nothing_about_contents(sqlite3_extended_errcode(db)) ? Check::cannot : Check::damaged;
}

// A value of null breaks the table's NOT NULL but is a row of the wrong type like any other: the
// check's report of it alone leaves the file sound, and reading the rows finds the row.
Check check_integrity(sqlite3* db, std::string& err) {
  Stmt st;
  if (!st.prepare(db, "PRAGMA integrity_check")) return failed(db, err);
  int rc;
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    std::string line = text_column(st.get(), 0);
    if (line == "ok" || line == "NULL value in kv.bits") continue;
    err = "integrity check: " + line;
    return Check::damaged;
  }
  return rc == SQLITE_DONE ? Check::sound : failed(db, err);
}

// The page size the log beside a store gives in its header; 0 when there is no log SQLite reads.
std::uint32_t log_page_size(const fs::path& log) {
  if (!regular_file(log)) return 0;
  std::ifstream in(log, std::ios::binary);
  char header[wal_header_size];
  if (!in.read(header, sizeof header)) return 0;
  return wal_page_size(std::string_view(header, sizeof header));
}

// What the log can make SQLite do before the file's contents are checked. A commit in the log
// may claim any size for the database, and the integrity check keeps a bit for every page
// claimed: a log of a few kilobytes could make it take half a gigabyte. Every page of a store
// lies in its file or its log, so a claim beyond both is damage. And SQLite appends to a log in
// the page size of the log's header while its pages are those of the file: a log of another page
// size (which no writer makes) would have it read past its pages on the next flush.
Check check_against_files(sqlite3* db, std::string& err) {
  long long pages = 0, page_size = 0;
  if (!query_int(db, "PRAGMA page_count", pages, err) || !query_int(db, "PRAGMA page_size", page_size, err))
    return failed(db, err);
  const char* name = sqlite3_db_filename(db, "main");
  if (!name || !*name || page_size <= 0) return Check::sound;
  const fs::path file = name, log = sqlite3_filename_wal(name);
  const std::uint32_t log_pages = log_page_size(log);
  if (log_pages != 0 && log_pages != static_cast<std::uint64_t>(page_size)) {
    err = "its log holds pages of " + std::to_string(log_pages) + " bytes, the file of " + std::to_string(page_size);
    return Check::damaged;
  }
  const std::uintmax_t held = (size_or_zero(file) + size_or_zero(log)) / static_cast<std::uintmax_t>(page_size) + 1;
  if (static_cast<std::uintmax_t>(pages) > held) {
    err = "it claims " + std::to_string(pages) + " pages, more than its files hold";
    return Check::damaged;
  }
  return Check::sound;
}

Check check_schema(sqlite3* db, std::string& err) {
  long long app_id = 0, version = 0;
  if (!query_int(db, "PRAGMA application_id", app_id, err) || !query_int(db, "PRAGMA user_version", version, err))
    return failed(db, err);
  if (app_id != application_id || version != schema_version) {
    err = "not a store file of this version";
    return Check::damaged;
  }
  Stmt st;
  if (!st.prepare(db, "SELECT type, name, sql FROM sqlite_schema")) return failed(db, err);
  int rows = 0;
  int rc;
  bool match = true;
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    ++rows;
    if (text_column(st.get(), 0) != "table" || text_column(st.get(), 1) != "kv" || text_column(st.get(), 2) != table_sql)
      match = false;
  }
  if (rc != SQLITE_DONE) return failed(db, err);
  if (rows != 1 || !match) {
    err = "wrong schema";
    return Check::damaged;
  }
  return Check::sound;
}

#if defined(__unix__) || defined(__APPLE__)
// True when opening the file for reading is refused by its permissions.
bool open_refused(const fs::path& path, std::string& why) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return false;
  }
  if (errno != EACCES && errno != EPERM) return false;
  why = path.filename().string() + ": " + std::strerror(errno);
  return true;
}
#endif

}  // namespace

bool valid_store_name(std::string_view name) {
  if (name.empty() || name.size() > max_name_length) return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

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

bool query_text(sqlite3* db, const char* sql, std::string& out, std::string& err) {
  Stmt st;
  if (!st.prepare(db, sql) || sqlite3_step(st.get()) != SQLITE_ROW) {
    err = sqlite3_errmsg(db);
    return false;
  }
  out = text_column(st.get(), 0);
  return true;
}

bool configure_connection(sqlite3* db, std::string& err) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 2000);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  return exec(db, "PRAGMA cell_size_check=ON;", err);
}

std::string creation_sql() {
  return "BEGIN; PRAGMA application_id=" + std::to_string(application_id) +
         "; PRAGMA user_version=" + std::to_string(schema_version) + "; " + table_sql + "; COMMIT;";
}

bool read_rows(sqlite3* db, StoreRows& rows, std::string& err) {
  Stmt st;
  if (!st.prepare(db, "SELECT key, bits FROM kv")) {
    err = sqlite3_errmsg(db);
    return false;
  }
  rows.data.clear();
  rows.bad.clear();
  int rc;
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    const int key_type = sqlite3_column_type(st.get(), 0);
    const int value_type = sqlite3_column_type(st.get(), 1);
    if (key_type == SQLITE_TEXT && value_type == SQLITE_INTEGER) {
      auto bits = static_cast<std::uint64_t>(sqlite3_column_int64(st.get(), 1));
      rows.data.insert_or_assign(text_column(st.get(), 0), std::bit_cast<double>(bits));
      continue;
    }
    BadRow bad;
    if (key_type == SQLITE_TEXT) bad.text_key = text_column(st.get(), 0);
    bad.description = bad.text_key ? "the row " + printable_key(*bad.text_key) + " holds " + kind_of(value_type) + ", not a number"
                                   : "a row has " + kind_of(key_type) + " for a key, not text";
    bad.raw.reset(sqlite3_value_dup(sqlite3_column_value(st.get(), 0)));
    if (!bad.raw) {
      err = "out of memory";
      return false;
    }
    rows.bad.push_back(std::move(bad));
  }
  if (rc != SQLITE_DONE) {
    err = sqlite3_errmsg(db);
    return false;
  }
  return true;
}

Check check_store(sqlite3* db, StoreRows& rows, std::string& err) {
  if (Check c = check_against_files(db, err); c != Check::sound) return c;
  if (Check c = check_integrity(db, err); c != Check::sound) return c;
  if (Check c = check_schema(db, err); c != Check::sound) return c;
  if (!read_rows(db, rows, err)) return says_nothing_about_contents(sqlite3_extended_errcode(db)) ? Check::cannot : Check::damaged;
  return Check::sound;
}

bool says_nothing_about_contents(int code) {
  switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_FULL:
    case SQLITE_IOERR:
      return true;
    default:
      return false;
  }
}

std::string file_problem(const fs::path& path, const fs::file_status& st) {
  std::error_code ec;
  if (!fs::is_regular_file(st)) return "not a regular file";
  if (fs::file_size(path, ec) == 0 && !ec) return "empty file";
  // SQLite opens a companion by its name and reads or writes it as a file: a pipe there blocks
  // the open for good, and a folder, a device or a link fails every open or flush after it.
  for (const char* suffix : companions) {
    const auto side = fs::symlink_status(companion(path, suffix), ec);
    if (fs::exists(side) && !fs::is_regular_file(side)) return std::string("its ") + suffix + " is not a regular file";
  }
  return {};
}

bool read_refused([[maybe_unused]] const fs::path& path, [[maybe_unused]] std::string& why) {
#if defined(__unix__) || defined(__APPLE__)
  if (open_refused(path, why)) return true;
  for (const char* suffix : companions) {
    const fs::path side = companion(path, suffix);
    if (regular_file(side) && open_refused(side, why)) return true;
  }
#endif
  return false;
}

bool held_by_another_process([[maybe_unused]] const fs::path& path) {
#if defined(__unix__) || defined(__APPLE__)
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  probe.l_start = lock_bytes_start;
  probe.l_len = lock_bytes_length;
  const bool held = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
  ::close(fd);
  return held;
#else
  return false;
#endif
}

void sync_dir([[maybe_unused]] const fs::path& dir) {
#if defined(__unix__) || defined(__APPLE__)
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    (void)::fsync(fd);
    ::close(fd);
  }
#endif
}

bool sync_file([[maybe_unused]] const fs::path& path) {
#if defined(__unix__) || defined(__APPLE__)
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
#else
  return true;
#endif
}

std::string printable_key(std::string_view key) { return in_quotes(shortened(key)); }

bool regular_file(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(fs::symlink_status(path, ec));
}

std::uintmax_t size_or_zero(const fs::path& path) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  return ec ? 0 : size;
}

std::string in_quotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace mw::sqlite_store
