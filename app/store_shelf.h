#pragma once
// The named stores of the app, opened on first use and kept for the life of the app.
#include <map>
#include <memory>
#include <string>

#include "platform/services/store.h"

namespace mw {

// The file of the store of that name under `dir`, opened as the game opens it.
std::unique_ptr<StoreBackend> open_store_file(const std::string& dir, const std::string& name);

class StoreShelf {
 public:
  // dir empty: stores live in memory only.
  explicit StoreShelf(std::string dir) : dir_(std::move(dir)) {}
  Store& open(const std::string& name);

 private:
  std::string dir_;
  std::map<std::string, std::unique_ptr<Store>> stores_;
};

}  // namespace mw
