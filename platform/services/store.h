#pragma once
// Named persistent key-value stores of numbers ("SharedObject", "soundMgr", "gameProject").
// Writes change memory at once; flush() persists what changed since the last flush.
// An absent key is absent: get() returns nullopt and no read ever creates a key.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace mw {

// Persistence behind a Store. load() returns the last flushed state; write() applies the
// changes (nullopt = key removed) atomically and returns false when it could not.
class StoreBackend {
 public:
  virtual ~StoreBackend() = default;
  virtual std::map<std::string, double, std::less<>> load() = 0;
  virtual bool write(const std::map<std::string, std::optional<double>, std::less<>>& changes) = 0;
  // Why the last write() failed, for the log line (empty when there is nothing to add).
  virtual std::string last_error() const { return {}; }
};

class Store {
 public:
  using Data = std::map<std::string, double, std::less<>>;

  Store(std::string name, std::unique_ptr<StoreBackend> backend);
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  const std::string& name() const { return name_; }
  std::optional<double> get(std::string_view key) const;
  bool has(std::string_view key) const;
  void set(std::string_view key, double value);
  void remove(std::string_view key);
  void clear();
  const Data& data() const { return data_; }

  // Persists the changes since the last flush in one transaction. Emits a trace line
  // {"ev":"save","op":"flush","store":name,"keys":<keys in the store>}.
  // With nothing changed it writes nothing and succeeds. When the backend fails it logs the
  // failure, keeps the changes for the next flush, adds "ok":false to the trace line and
  // returns false.
  bool flush();

 private:
  std::string name_;
  std::unique_ptr<StoreBackend> backend_;
  Data data_;
  std::map<std::string, std::optional<double>, std::less<>> dirty_;
};

// Keeps everything in memory (tests, and the fallback when no folder is writable).
std::unique_ptr<StoreBackend> make_memory_store_backend();

}  // namespace mw
