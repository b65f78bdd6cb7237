#pragma once
// The SQLite backend of the named stores.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/store.h"

namespace mw {

enum class StoreJournal {
  write_ahead,  // the game's: about one sync a flush
  rollback,     // the format before, and where a folder cannot hold the log's shared-memory index
};

struct SqliteStoreOptions {
  StoreJournal journal = StoreJournal::write_ahead;
  // The suffix after <name>.sqlite of the copy kept before rows of the wrong type are dropped,
  // chosen from the dropped rows' keys (those that are text). Empty, or no chooser:
  // ".bad-rows-<n>", n the first number free. A copy of a chosen name replaces an earlier one.
  std::function<std::string(const std::vector<std::string>& dropped_keys)> copy_for_dropped_rows;
};

// One SQLite file per store under `dir` (created if missing): <dir>/<name>.sqlite. A damaged
// file is moved aside with its companion files as <name>.sqlite.corrupt-<n> (never over an
// earlier one), reported once in the log, and replaced by an empty store. A sound file with rows
// of the wrong type keeps its good rows: a copy of the file is kept first, then each bad row is
// dropped with one log line. A file the process may not read (permissions) or that is busy now
// is left as it is: one log line, and a stand-in in memory for the session whose flushes say
// that nothing was saved. So does a name outside [A-Za-z0-9_-] (at most 64 characters) or a
// folder that cannot be made.
std::unique_ptr<StoreBackend> make_sqlite_store_backend(const std::string& dir, const std::string& name,
                                                        const SqliteStoreOptions& options = {});

// What a tool that only looks finds in the store file of that name. It changes no file and
// creates none: a damaged file stays where it is (the game keeps it aside when it next opens
// the store) and rows of the wrong type stay in it. It reads everything flushed, also while a
// game has the store open, and also from a log left behind by a game that was killed.
struct StorePeek {
  enum class State {
    absent,      // no file: a store never written
    readable,    // `data` holds its contents
    damaged,     // not a store file of ours, or a damaged one
    unreadable,  // the process may not read it, or it is busy now, or an unfinished flush in
                 // the old journal format must be rolled back by the game first
  };
  State state = State::absent;
  std::string file;     // the store's file
  std::string problem;  // why it is damaged or unreadable
  std::map<std::string, double, std::less<>> data;
  // Rows of the wrong type, each as `the row "tuto8" holds text, not a number`: not in `data`,
  // and dropped by the game when it next opens the store.
  std::vector<std::string> bad_rows;
  // The last flush was cut short (no game has the store open and its log ends in pages of a
  // transaction that never committed): `data` is the flush before it. Zero when not seen.
  int uncommitted_pages = 0;
  bool last_flush_cut_short() const { return uncommitted_pages > 0; }
};
StorePeek peek_sqlite_store(const std::string& dir, const std::string& name);

}  // namespace mw
