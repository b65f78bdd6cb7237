/*
 * Opens each named store on first request, in memory or through SQLite, and returns that same
 * object afterwards.
 */
#include "app/store_shelf.h"

#include "platform/sqlite/store_sqlite.h"
#include "save/save_store.h"

namespace mw {

std::unique_ptr<StoreBackend> open_store_file(const std::string& dir, const std::string& name) {
  SqliteStoreOptions options;
  if (name == save_store_name) options.copy_for_dropped_rows = copy_for_dropped_save_rows;
  return make_sqlite_store_backend(dir, name, options);
}

Store& StoreShelf::open(const std::string& name) {
  auto it = stores_.find(name);
  if (it != stores_.end()) return *it->second;
  // Made before the map gains a slot, so a throw here leaves no null entry for a later call.
  auto backend = dir_.empty() ? make_memory_store_backend() : open_store_file(dir_, name);
  auto& slot = stores_[name];
  slot = std::make_unique<Store>(name, std::move(backend));
  return *slot;
}

}  // namespace mw
