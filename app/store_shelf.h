#pragma once
// The named stores of the app, opened on first use and kept for the life of the app.
#include <map>
#include <memory>
#include <string>

#include "platform/services/store.h"

namespace mw {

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
