// Level 1 to its victory table: the stored proof script on the proof save, with the first result
// table's tip still to come, and a second of the table after it. A store left by a kill must show
// the table's outcome whole or not at all: level 2 open, `levels_passed` 1, the tip's flag saved
// and the run's fish in all four pools, or none of them.
#include <fstream>
#include <sstream>

#include "tools/kill/scenario.h"
#include "tools/prove/proof_settings.h"

namespace mw::kill {
namespace {

std::string read_text(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return in ? text.str() : std::string();
}

std::string pool_key(int k) { return "cat" + std::to_string(k) + "_points_exp"; }

class VictoryTable final : public Scenario {
 public:
  explicit VictoryTable(std::string level_script) : level_script_(std::move(level_script)) {}

  std::string name() const override { return "victory table"; }

  std::vector<std::string> save_assignments() const override {
    std::vector<std::string> a(proof::save_assignments.begin(), proof::save_assignments.end());
    a.push_back("tuto6=1");
    return a;
  }

  std::vector<std::string> options(const std::string& work) const override {
    const std::string proof = read_text(level_script_);
    const std::string path = work + "/victory.script";
    if (proof.empty() || !write_script(path, proof + (proof.ends_with('\n') ? "" : "\n") + "+60 quit\n")) return {};
    return {"--headless", "--level", "1", "--seed", std::to_string(proof::seed), "--date", proof::date, "--script", path};
  }

  std::vector<Action> actions(const Reference& ref) const override {
    for (const nlohmann::json& e : ref.trace())
      if (e.value("ev", "") == "run" && e.value("op", "") == "victory") return {{e["f"].get<long long>(), "victory table"}};
    return {};
  }

  Verdict check(const nlohmann::json& store, const Reference& ref) const override {
    Verdict v;
    const bool open = number_at(store, "level_2") == 1;
    const bool passed = number_at(store, "levels_passed") == 1;
    const bool tip = number_at(store, "tuto6") == 2;
    int paid = 0, unpaid = 0;
    for (int k = 0; k < 4; ++k) {
      const double pool = number_at(store, pool_key(k));
      paid += pool == number_at(ref.final(), pool_key(k)) ? 1 : 0;
      unpaid += pool == number_at(ref.initial(), pool_key(k)) ? 1 : 0;
    }
    v.state = open ? "after the table" : "before the table";
    if (paid != 4 && unpaid != 4) v.faults.push_back("the fish reached " + std::to_string(paid) + " of the four pools");
    if (open && paid != 4) v.faults.push_back("level 2 opened without its fish payout");
    if (!open && paid == 4 && unpaid != 4) v.faults.push_back("the fish paid without the unlock");
    if (passed != open) v.faults.push_back(std::string("levels_passed ") + (passed ? "saved without" : "missing with") + " the unlock");
    if (tip != open) v.faults.push_back(std::string("the table's tip flag ") + (tip ? "saved without" : "missing with") + " the unlock");
    return v;
  }

 private:
  std::string level_script_;
};

}  // namespace

std::unique_ptr<Scenario> victory_table(std::string level_script) { return std::make_unique<VictoryTable>(std::move(level_script)); }

}  // namespace mw::kill
