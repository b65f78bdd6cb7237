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
  // False for a stand-in that keeps a session in memory because the store's file cannot be
  // written: its writes reach nothing lasting.
  virtual bool saves() const { return true; }
  // Keeps a copy of the last flushed state beside the store's file, as <file><suffix>, replacing
  // an earlier copy of that name. Returns the copy's file name; empty when there is no file to
  // copy or the copy failed (last_error() says why).
  virtual std::string keep_copy(std::string_view /*suffix*/) { return {}; }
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
  // returns false. A stand-in for a store that cannot be written (see StoreBackend::saves) keeps
  // the changes in memory and adds "ok":false to every flush, without a log line each time.
  bool flush();
  // See StoreBackend::keep_copy.
  std::string keep_copy(std::string_view suffix) { return backend_->keep_copy(suffix); }
  std::string last_error() const { return backend_->last_error(); }

 private:
  std::string name_;
  std::unique_ptr<StoreBackend> backend_;
  Data data_;
  std::map<std::string, std::optional<double>, std::less<>> dirty_;
};

// Keeps everything in memory (tests, and sessions without a data folder).
std::unique_ptr<StoreBackend> make_memory_store_backend();
// Keeps a session in memory in place of a store whose file cannot be written, starting from
// `initial`: every flush says that nothing was saved.
std::unique_ptr<StoreBackend> make_stand_in_store_backend(std::map<std::string, double, std::less<>> initial = {});

}  // namespace mw
