/*
 * Builds the reference by running the game to its end once, then once more up to each tick whose
 * trace shows a flush, reading the store left there. Each run gets its own fresh copy of the
 * starting save, so none sees another's writes. The states gathered this way, in tick order, are
 * what `fit` compares a killed run's store with.
 */
#include "tools/kill/reference.h"

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>

namespace mw::kill {
namespace fs = std::filesystem;

bool copy_store_dir(const std::string& from, const std::string& to, std::string& error) {
  std::error_code ec;
  fs::remove_all(to, ec);
  fs::create_directories(to, ec);
  if (!ec) fs::copy(from, to, fs::copy_options::recursive, ec);
  if (ec) error = "cannot copy " + from + " to " + to + ": " + ec.message();
  return !ec;
}

std::optional<Reference> Reference::make(const GameBinary& game, const std::string& save_dir,
                                         const std::vector<std::string>& options, const std::string& work,
                                         std::string& error) {
  Reference ref;
  auto state_after = [&](long long tick, int flushes) {
    const std::string dir = work + "/tick-" + std::to_string(tick);
    if (!copy_store_dir(save_dir, dir, error)) return false;
    // Tick 0 is the untouched copy, so no run is needed for it.
    if (tick > 0 && !(error = game.run_until(dir, options, tick)).empty()) return false;
    StoreRead read = game.read_store(dir);
    if (!read.store) {
      error = "the store after tick " + std::to_string(tick) + ": " + read.problem;
      return false;
    }
    ref.states_.push_back({tick, flushes, std::move(*read.store)});
    return true;
  };
  if (!state_after(0, 0)) return std::nullopt;

  const std::string dir = work + "/whole-run";
  if (!copy_store_dir(save_dir, dir, error)) return std::nullopt;
  if (!(error = game.run(dir, options, work + "/whole-run.jsonl")).empty()) return std::nullopt;
  std::ifstream in(work + "/whole-run.jsonl");
  std::map<long long, int> flushes;  // tick -> the save's flushes in it
  for (std::string line; std::getline(in, line);) {
    // A line that does not parse comes back as a discarded value, not an exception, and is skipped
    // below.
    nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    if (!event.is_object()) continue;
    const long long tick = event.value("f", 0LL);
    ref.end_tick_ = std::max(ref.end_tick_, tick);
    if (event.value("ev", "") == "save" && event.value("store", "") == "SharedObject") ++flushes[tick];
    ref.trace_.push_back(std::move(event));
  }
  // The map yields ticks in ascending order, which `fit` and `final` rely on: the entry before a
  // state is the save that tick began with.
  for (const auto& [tick, count] : flushes)
    if (!state_after(tick, count)) return std::nullopt;
  return ref;
}

namespace {

// Whether two stores hold the same value (or both none) under a key.
bool same_at(const nlohmann::json& a, const nlohmann::json& b, const std::string& key) {
  const bool in_a = a.contains(key), in_b = b.contains(key);
  return in_a == in_b && (!in_a || a[key] == b[key]);
}

}  // namespace

Fit Reference::fit(const nlohmann::json& store) const {
  for (const TickState& s : states_)
    if (s.store == store) return Fit::between_ticks;
  for (std::size_t i = 1; i < states_.size(); ++i) {
    // With a single flush there is nothing between before and after, and both were compared above.
    if (states_[i].flushes < 2) continue;
    const nlohmann::json& before = states_[i - 1].store;
    const nlohmann::json& after = states_[i].store;
    bool mixed = true;
    // Keys come from all three stores, so one that is missing or foreign counts too. From {a:1,
    // b:1} to {a:2, b:2}, a store {a:2, b:1} fits, but {a:2} alone does not.
    for (const nlohmann::json* keys : {&store, &before, &after})
      for (const auto& [key, value] : keys->items())
        mixed = mixed && (same_at(store, before, key) || same_at(store, after, key));
    if (mixed) return Fit::inside_a_tick;
  }
  return Fit::none;
}

}  // namespace mw::kill
