#pragma once
// The SQLite backend of the named stores.
#include <memory>
#include <string>

#include "platform/services/store.h"

namespace mw {

// One SQLite file per store under `dir` (created if missing): <dir>/<name>.sqlite. A corrupt or
// unreadable file is moved aside as <name>.sqlite.corrupt-<n> (never over an earlier one),
// reported once in the log, and replaced by an empty store. A name outside [A-Za-z0-9_-] (at
// most 64 characters) or a folder that cannot be made gives a memory store and a log line.
std::unique_ptr<StoreBackend> make_sqlite_store_backend(const std::string& dir, const std::string& name);
// Whether the store of that name has a file under `dir` (tools that only read must not create one).
bool sqlite_store_exists(const std::string& dir, const std::string& name);

}  // namespace mw
