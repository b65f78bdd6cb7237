// Looking into a store without changing a byte or creating a file beside it.
//
// A reader of a write-ahead-logged store normally creates the log and its shared-memory index
// when they are missing, and may write into the index. So a peek first reads the log's
// frames itself (wal_log.h) and then chooses how to open:
// - no log beside the file, or one without a commit (a cleanly closed store, or a game that has
//   not flushed since it opened the store): the file alone holds everything flushed and is read
//   as immutable, without locks or companions; if the file changed or a log appeared while it was
//   read (a game checkpointing or opening the store) the read is made again;
// - a log with commits and its index (a game has the store open, or one was killed): the index is
//   opened read only. With a game alive SQLite reads through that game's index; with none, it
//   rebuilds an index of its own in memory from the log, committed frames only;
// - a log with commits but no index is not what a writer leaves (it makes the index before it
//   logs a page): the store is reported unreadable, and the game's next open rebuilds the index;
// - a file of the old rollback format without a log: read under SQLite's locks, which create
//   nothing for that format.
// A store in the old rollback format with a journal of an unfinished flush cannot be shown: only
// a writer may roll the journal back, which the game does when it next opens the store.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/sqlite/store_file.h"
#include "platform/sqlite/store_sqlite.h"
#include "platform/sqlite/wal_log.h"

namespace mw {

namespace {

using namespace sqlite_store;

constexpr int read_attempts = 3;

// What changes when anybody writes the file or commits into its log.
struct Signature {
  std::uintmax_t size = 0;
  fs::file_time_type written{};
  bool log_present = false;
  std::uintmax_t log_size = 0;
  bool operator==(const Signature&) const = default;
};

Signature signature(const fs::path& path) {
  std::error_code ec;
  Signature s;
  s.size = size_or_zero(path);
  s.written = fs::last_write_time(path, ec);
  s.log_present = regular_file(companion(path, "-wal"));
  s.log_size = size_or_zero(companion(path, "-wal"));
  return s;
}

// The log's frames.
WalTail scan_log(const fs::path& log) {
  std::ifstream in(log, std::ios::binary);
  return scan_wal([&in](std::size_t offset, std::size_t length, std::string& out) {
    out.resize(length);
    in.seekg(static_cast<std::streamoff>(offset));
    return static_cast<bool>(in.read(out.data(), static_cast<std::streamsize>(length)));
  });
}

// Whether the file's header says that it keeps a rollback journal, not a write-ahead log.
bool rollback_format(const fs::path& path) {
  constexpr std::size_t read_version_offset = 19;
  std::ifstream in(path, std::ios::binary);
  char header[read_version_offset + 1] = {};
  return in.read(header, sizeof header) && header[read_version_offset] == 1;
}

// A file: URI for the path with the given query; every byte outside the unreserved set encoded.
std::string file_uri(const fs::path& path, const char* query) {
  std::string uri = "file:";
  for (unsigned char c : path.string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  return uri + "?" + query;
}

// Reads the store through a read-only connection opened with the given URI query.
Check read_with(const fs::path& path, const char* query, StoreRows& rows, std::string& err) {
  Connection conn;
  const std::string uri = file_uri(path, query);
  if (sqlite3_open_v2(uri.c_str(), conn.out(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
    err = conn.error();
    return Check::cannot;
  }
  if (!configure_connection(conn.get(), err)) return Check::cannot;
  return check_store(conn.get(), rows, err);
}

}  // namespace

StorePeek peek_sqlite_store(const std::string& dir, const std::string& name) {
  StorePeek out;
  const fs::path path = store_file(dir, name);
  out.file = path.string();
  auto fail = [&](StorePeek::State state, std::string problem) {
    out.state = state;
    out.problem = std::move(problem);
    out.data.clear();
    out.bad_rows.clear();
    out.uncommitted_pages = 0;
    return out;
  };
  if (!valid_store_name(name)) return fail(StorePeek::State::unreadable, "invalid store name");
  std::error_code ec;
  auto st = fs::status(path, ec);
  if (!fs::exists(st)) return out;
  if (std::string problem = file_problem(path, st); !problem.empty())
    return fail(StorePeek::State::damaged, problem);
  if (std::string why; read_refused(path, why)) return fail(StorePeek::State::unreadable, why);

  const bool game_alive = held_by_another_process(path);
  if (size_or_zero(companion(path, "-journal")) > 0)
    return fail(StorePeek::State::unreadable,
                game_alive ? "a game is writing it now"
                           : "its last flush was cut short, and the game rolls it back when it next opens the store");

  const fs::path log = companion(path, "-wal");
  StoreRows rows;
  std::string problem;
  Check check = Check::cannot;
  WalTail tail;  // the log as it stood when the store was read
  for (int attempt = 0; attempt < read_attempts; ++attempt) {
    const Signature before = signature(path);
    tail = before.log_present ? scan_log(log) : WalTail{};
    if (tail.committed_frames > 0) {
      if (!regular_file(companion(path, "-shm")))
        return fail(StorePeek::State::unreadable,
                    "its write-ahead log has no index beside it; the game reads the log when it next opens the store");
      check = read_with(path, "mode=ro&readonly_shm=1", rows, problem);
      if (check != Check::cannot) break;
      continue;
    }
    if (rollback_format(path) && !before.log_present) {
      // Readers of the old format take SQLite's locks and create nothing.
      check = read_with(path, "mode=ro", rows, problem);
      if (check != Check::cannot) break;
      continue;
    }
    check = read_with(path, "immutable=1", rows, problem);
    if (signature(path) == before) break;
    check = Check::cannot;
    problem = "a game is writing it now";
  }
  if (check != Check::sound)
    return fail(check == Check::damaged ? StorePeek::State::damaged : StorePeek::State::unreadable,
                problem.empty() ? "unreadable" : problem);

  out.state = StorePeek::State::readable;
  out.data = std::move(rows.data);
  for (const BadRow& row : rows.bad) out.bad_rows.push_back(row.description);
  if (!game_alive && !held_by_another_process(path)) out.uncommitted_pages = tail.uncommitted_frames;
  return out;
}

}  // namespace mw
