#pragma once
// The SQLite backend of the named stores.
#include <map>
#include <memory>
#include <string>

#include "platform/services/store.h"

namespace mw {

// One SQLite file per store under `dir` (created if missing): <dir>/<name>.sqlite. A damaged
// file is moved aside as <name>.sqlite.corrupt-<n> (never over an earlier one), reported once in
// the log, and replaced by an empty store. A file the process may not read (permissions) or that
// is busy now is left as it is: one log line, and a memory store for the session. A name outside [A-Za-z0-9_-] (at
// most 64 characters) or a folder that cannot be made gives a memory store and a log line.
std::unique_ptr<StoreBackend> make_sqlite_store_backend(const std::string& dir, const std::string& name);
// What a tool that only looks finds in the store file of that name; it opens the file read-only
// and changes nothing, so a damaged file stays where it is (the game keeps it aside when it
// next opens the store).
struct StoreInspection {
  enum class State {
    absent,      // no file: a store never written
    readable,    // `data` holds its contents
    damaged,     // not a store file of ours, or a damaged one
    unreadable,  // the process may not read it, or it is busy or mid-flush now
  };
  State state = State::absent;
  std::string file;     // the store's file
  std::string problem;  // why it is damaged or unreadable
  std::map<std::string, double, std::less<>> data;
};
StoreInspection inspect_sqlite_store(const std::string& dir, const std::string& name);

}  // namespace mw
