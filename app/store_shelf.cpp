/*
 * Opens a named store once; later calls return the same object, whose address is stable because
 * the map holds pointers.
 */
#include "app/store_shelf.h"
#include "platform/sqlite/store_sqlite.h"

namespace mw {

Store& StoreShelf::open(const std::string& name) {
  auto it = stores_.find(name);
  if (it != stores_.end()) return *it->second;
  auto backend = dir_.empty() ? make_memory_store_backend() : make_sqlite_store_backend(dir_, name);
  auto& slot = stores_[name];
  slot = std::make_unique<Store>(name, std::move(backend));
  return *slot;
}

}  // namespace mw
