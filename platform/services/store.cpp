#include "platform/services/store.h"

#include <bit>
#include <cstdint>
#include <utility>

#include "platform/services/log.h"
#include "platform/services/trace.h"

namespace mw {

namespace {

// Two doubles are the same stored value when their bits are equal: -0.0 differs from 0.0
// and a NaN equals itself, so a set() that changes nothing a reload could see is skipped.
bool same_bits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

class MemoryStoreBackend final : public StoreBackend {
 public:
  MemoryStoreBackend(std::map<std::string, double, std::less<>> initial, bool saves)
      : data_(std::move(initial)), saves_(saves) {}
  std::map<std::string, double, std::less<>> load() override { return data_; }
  bool saves() const override { return saves_; }

  bool write(const std::map<std::string, std::optional<double>, std::less<>>& changes) override {
    for (const auto& [key, value] : changes) {
      if (value)
        data_.insert_or_assign(key, *value);
      else
        data_.erase(key);
    }
    return true;
  }

 private:
  std::map<std::string, double, std::less<>> data_;
  bool saves_;
};

}  // namespace

std::unique_ptr<StoreBackend> make_memory_store_backend() { return std::make_unique<MemoryStoreBackend>(Store::Data{}, true); }

std::unique_ptr<StoreBackend> make_stand_in_store_backend(std::map<std::string, double, std::less<>> initial) {
  return std::make_unique<MemoryStoreBackend>(std::move(initial), false);
}

Store::Store(std::string name, std::unique_ptr<StoreBackend> backend)
    : name_(std::move(name)), backend_(backend ? std::move(backend) : make_memory_store_backend()) {
  data_ = backend_->load();
}

std::optional<double> Store::get(std::string_view key) const {
  auto it = data_.find(key);
  if (it == data_.end()) return std::nullopt;
  return it->second;
}

bool Store::has(std::string_view key) const { return data_.find(key) != data_.end(); }

void Store::set(std::string_view key, double value) {
  auto it = data_.find(key);
  if (it != data_.end()) {
    if (same_bits(it->second, value)) return;
    it->second = value;
  } else {
    data_.emplace(std::string(key), value);
  }
  auto d = dirty_.find(key);
  if (d != dirty_.end())
    d->second = value;
  else
    dirty_.emplace(std::string(key), value);
}

// data_ is always "last flushed state + dirty_", so a key absent from data_ is either absent
// in the backend too or already marked removed: nothing to do.
void Store::remove(std::string_view key) {
  auto it = data_.find(key);
  if (it == data_.end()) return;
  data_.erase(it);
  auto d = dirty_.find(key);
  if (d != dirty_.end())
    d->second = std::nullopt;
  else
    dirty_.emplace(std::string(key), std::nullopt);
}

void Store::clear() {
  for (const auto& [key, value] : data_) dirty_.insert_or_assign(key, std::nullopt);
  data_.clear();
}

bool Store::flush() {
  bool ok = true;
  if (!dirty_.empty()) {
    ok = backend_->write(dirty_);
    if (ok) {
      dirty_.clear();
    } else {
      // The changes stay dirty: memory keeps the values and the next flush retries them.
      std::string detail = backend_->last_error();
      log_line("store " + name_ + ": flush failed" + (detail.empty() ? std::string() : ": " + detail) +
               "; the changes stay in memory");
    }
  }
  if (!backend_->saves()) ok = false;
  nlohmann::json fields = {{"op", "flush"}, {"store", name_}, {"keys", data_.size()}};
  if (!ok) fields["ok"] = false;
  trace::emit("save", std::move(fields));
  return ok;
}

}  // namespace mw
