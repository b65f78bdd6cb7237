// Draws in the wardrobe: a saved game with a finished tutorial chain, two general tickets and a
// gold one; the run goes from the preloader to the wardrobe, uses the three tickets with a reveal
// between them, and leaves for the map. A store left by a kill must hold, for the tickets it shows
// as used, exactly the prizes the reference run drew for them (in order), each part counted once
// and credited to a level; and nothing for a ticket still held.
#include <regex>
#include <set>
#include <utility>

#include "tools/kill/scenario.h"

namespace mw::kill {

namespace {

constexpr int general_tickets = 2, gold_tickets = 1;

constexpr const char* script = R"(40 tap-name play_cl
+1 wait-screen mem
+10 tap-name play_bt
+1 wait-screen map_frame
+10 tap-name fitting_bt
+1 wait-screen fit_frame
+10 tap-name ticket_bt
+10 tap-name panel_ticket_cl.telo_1
+240 tap-name panel_ticket_cl.telo_1
+240 tap-name panel_ticket_cl.telo_2
+120 tap-name panel_ticket_cl.close_bt
+10 tap-name menu_bt
+1 wait-screen map_frame
+5 quit
)";

using Prize = std::pair<std::string, int>;  // part or "artifact", id

std::vector<nlohmann::json> draws(const Reference& ref, const char* kind) {
  std::vector<nlohmann::json> out;
  for (const nlohmann::json& e : ref.trace())
    if (e.value("ev", "") == "draw" && e.value("kind", "") == kind) out.push_back(e);
  return out;
}

// The prizes of the first `used` draws of a kind.
std::set<Prize> prizes_of(const std::vector<nlohmann::json>& draws, int used) {
  std::set<Prize> prizes;
  for (int i = 0; i < used && i < static_cast<int>(draws.size()); ++i)
    for (const nlohmann::json& p : draws[static_cast<std::size_t>(i)]["prizes"])
      prizes.insert(p.contains("artifact") ? Prize{"artifact", p["artifact"].get<int>()}
                                           : Prize{p["part"].get<std::string>(), p["id"].get<int>()});
  return prizes;
}

// What the store owns: parts (`head_<id>` etc. at 1) and artifacts (`artifact_<a>` at 1).
std::set<Prize> owned(const nlohmann::json& store) {
  static const std::regex owned_key(R"((head|body|hand|artifact)_(\d+))");
  std::set<Prize> out;
  std::smatch m;
  for (const auto& [key, value] : store.items())
    if (std::regex_match(key, m, owned_key) && value.is_number() && value.get<double>() == 1)
      out.insert({m[1].str(), std::stoi(m[2].str())});
  return out;
}

std::string names(const std::set<Prize>& prizes) {
  std::string text;
  for (const auto& [part, id] : prizes) text += (text.empty() ? "" : ", ") + part + " " + std::to_string(id);
  return text.empty() ? "none" : text;
}

class TicketDraws final : public Scenario {
 public:
  std::string name() const override { return "ticket draws"; }

  std::vector<std::string> save_assignments() const override {
    std::vector<std::string> a = {"ticket_general=" + std::to_string(general_tickets),
                                  "ticket_gold=" + std::to_string(gold_tickets)};
    for (int step = 1; step <= 11; ++step) a.push_back("tuto" + std::to_string(step) + "=3");
    return a;
  }

  std::vector<std::string> options(const std::string& work) const override {
    const std::string path = work + "/tickets.script";
    if (!write_script(path, script)) return {};
    return {"--headless", "--seed", "3", "--date", "2026-06-15T12:00:00", "--script", path};
  }

  std::vector<Action> actions(const Reference& ref) const override {
    std::vector<Action> out;
    int general = 0;
    for (const nlohmann::json& e : ref.trace()) {
      if (e.value("ev", "") != "draw") continue;
      const bool gold = e.value("kind", "") == "gold";
      out.push_back({e["f"].get<long long>(), gold ? "gold draw" : "general draw " + std::to_string(++general)});
    }
    return out;
  }

  Verdict check(const nlohmann::json& store, const Reference& ref) const override {
    Verdict v;
    const std::vector<nlohmann::json> general = draws(ref, "general"), gold = draws(ref, "gold");
    const double general_used = general_tickets - number_at(store, "ticket_general");
    const double gold_used = gold_tickets - number_at(store, "ticket_gold");
    if (general_used < 0 || general_used > static_cast<double>(general.size()) || gold_used < 0 ||
        gold_used > static_cast<double>(gold.size()) || general_used != static_cast<int>(general_used) ||
        gold_used != static_cast<int>(gold_used)) {
      v.state = "ticket counts no run reaches";
      v.faults.push_back("ticket counts " + store.value("ticket_general", nlohmann::json()).dump() + " and " +
                         store.value("ticket_gold", nlohmann::json()).dump() + " lie outside the run");
      return v;
    }
    const int g = static_cast<int>(general_used), a = static_cast<int>(gold_used);
    v.state = std::to_string(g) + " general and " + std::to_string(a) + " gold tickets used";
    std::set<Prize> wanted = prizes_of(general, g);
    wanted.merge(prizes_of(gold, a));
    const std::set<Prize> has = owned(store);
    if (has != wanted) {
      const bool short_of = std::includes(wanted.begin(), wanted.end(), has.begin(), has.end());
      v.faults.push_back(std::string(short_of ? "a ticket spent without all of its prizes"
                                              : "prizes that no spent ticket won") +
                         ": owns " + names(has) + " for " + names(wanted));
    }
    double credited = 0;
    for (int level = 1; level <= 21; ++level) credited += number_at(store, "level_collect_" + std::to_string(level), 0);
    int parts = 0;
    for (const auto& [part, id] : has) {
      if (part == "artifact") continue;
      ++parts;
      if (number_at(store, "collect_" + part + "_" + std::to_string(id)) != 1)
        v.faults.push_back(part + " " + std::to_string(id) + " owned without its collect count");
    }
    if (credited != parts)
      v.faults.push_back(std::to_string(parts) + " parts won but " + std::to_string(static_cast<int>(credited)) +
                         " credited to their levels");
    return v;
  }
};

}  // namespace

std::unique_ptr<Scenario> ticket_draws() { return std::make_unique<TicketDraws>(); }

}  // namespace mw::kill
