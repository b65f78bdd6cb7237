#pragma once
// A scripted run that the kill test interrupts: the save it starts from, the run's options, the
// player actions in it, and what a store left by a kill must satisfy.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/kill/reference.h"

namespace mw::kill {

// A player action of the run: the tick at which the reference makes it.
struct Action {
  long long tick = 0;
  std::string name;
};

// What a store left by a kill shows: how far the run's actions got, and any broken rule.
struct Verdict {
  std::string state;
  std::vector<std::string> faults;
};

class Scenario {
 public:
  virtual ~Scenario() = default;
  virtual std::string name() const = 0;
  // The edit-store assignments of the save the run starts from.
  virtual std::vector<std::string> save_assignments() const = 0;
  // The run's options; its script is written under `work`. Empty when the script cannot be made.
  virtual std::vector<std::string> options(const std::string& work) const = 0;
  virtual std::vector<Action> actions(const Reference& ref) const = 0;
  virtual Verdict check(const nlohmann::json& store, const Reference& ref) const = 0;
};

// The number a store holds under a key, or `absent` when it holds none.
double number_at(const nlohmann::json& store, const std::string& key, double absent = -1);

// Writes a script file; false when it cannot.
bool write_script(const std::string& path, const std::string& text);

// Draws in the wardrobe on a saved game: two general tickets and a gold one.
std::unique_ptr<Scenario> ticket_draws();
// Level 1 played to its victory table by the stored proof script, on the proof save with the
// first result table's tip still to come, so the table unlocks, saves its tip and pays the fish.
std::unique_ptr<Scenario> victory_table(std::string level_script);

}  // namespace mw::kill
