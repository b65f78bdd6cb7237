#pragma once
// The run a kill interrupts, played once to its end without a kill: its trace, the ticks at which
// it flushes the save, and the save as it stands between ticks (what a kill between two ticks
// leaves). Headless runs are deterministic, so every killed run follows it up to its kill.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tools/kill/game_binary.h"

namespace mw::kill {

// How a store left by a kill relates to the reference's flushed states.
enum class Fit {
  between_ticks,  // it is the save as it stood between two ticks
  inside_a_tick,  // a tick of the reference flushes more than once and every key holds its value
                  // from before or after that tick
  none,
};

class Reference {
 public:
  // Plays `options` on a copy of `save_dir` in folders under `work`.
  static std::optional<Reference> make(const GameBinary& game, const std::string& save_dir,
                                       const std::vector<std::string>& options, const std::string& work,
                                       std::string& error);

  const std::vector<nlohmann::json>& trace() const { return trace_; }
  long long end_tick() const { return end_tick_; }
  const nlohmann::json& initial() const { return states_.front().store; }
  const nlohmann::json& final() const { return states_.back().store; }
  Fit fit(const nlohmann::json& store) const;

 private:
  struct TickState {
    long long tick = 0;  // 0: before the first tick
    int flushes = 0;     // the save's flushes in that tick
    nlohmann::json store;
  };
  std::vector<nlohmann::json> trace_;
  long long end_tick_ = 0;
  std::vector<TickState> states_;
};

// Copies a store folder into a fresh one (replacing what was there).
bool copy_store_dir(const std::string& from, const std::string& to, std::string& error);

}  // namespace mw::kill
