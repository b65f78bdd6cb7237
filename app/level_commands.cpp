/*
 * Prints one level as JSON, or runs the content checks over several. Both commands turn their
 * arguments into level numbers before they read a file, then load the whole level folder through
 * read_levels. The dump builds the level under the conditions from the options and turns the build
 * into JSON with the small helpers below; the check also loads the asset pack and hands it to
 * check_level with each level file. Exit code 2 means the command could not do its work, while 1
 * is kept for faults found by the check.
 */
#include "app/level_commands.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/paths.h"
#include "level/content/level_build.h"
#include "level/content/level_checks.h"
#include "level/content/level_library.h"
#include "level/game.h"
#include "platform/pack/asset_pack_loader.h"
#include "save/game_counts.h"

namespace mw {
namespace {

using nlohmann::json;

// The whole text has to be the number: "7" gives 7, but "7a" stops before the end and is refused.
// An overflowing number is refused through res.ec, zero and numbers above level_count by the range
// test.
std::optional<int> level_number(const std::string& s) {
  int n = 0;
  const auto res = std::from_chars(s.data(), s.data() + s.size(), n);
  if (res.ec != std::errc() || res.ptr != s.data() + s.size() || n < 1 || n > level_count) return std::nullopt;
  return n;
}

// The level files the game reads, or nullopt after naming the bad file on `err`.
std::optional<content::LevelLibrary> read_levels(const Options& o, std::ostream& err, const char* command) {
  try {
    return content::read_level_folder(levels_dir(o));
  } catch (const content::LevelFileError& e) {
    err << command << ": " << e.what() << '\n';
    return std::nullopt;
  }
}

// Whole numbers print without a fraction, as the level files write them.
json number(double v) {
  // The bound keeps the cast well inside long long and inside the range where a double holds whole
  // numbers exactly. 3.0 prints as 3, 2.5 stays 2.5, and an infinity fails the bound and is never
  // cast.
  if (std::trunc(v) == v && std::abs(v) < 1e15) return static_cast<long long>(v);
  return v;
}

// A value with a name prints as that name; its number is then not looked at.
json value_of(const content::Value& v) { return v.name.empty() ? number(v.number) : json(v.name); }

json condition_of(const content::Condition& c) {
  using K = content::Condition::Kind;
  std::string name = c.kind == K::holiday ? "holiday" : c.kind == K::gift ? "gift " + std::to_string(c.gift)
                   : c.kind == K::um_see ? "um_see" : "um_see_empty";
  // A negated condition on gift 3 comes out as "!gift 3".
  return (c.negated ? "!" : "") + name;
}

json element_of(const content::BuiltCall& b) {
  using content::Arg;
  const content::SceneCall& c = *b.call;
  const content::CallForm& form = content::form_of(c.call);
  json e = {{"builder", form.name}, {"scene", b.scene}, {"built_as", b.position}, {"line", c.line}};
  json args = json::array();
  for (const content::Value& v : c.args) args.push_back(value_of(v));
  e["args"] = args;
  // A call can carry more arguments than its form lists; those past the list count as any_whole,
  // so they never match a column or row below.
  const auto kind = [&](std::size_t i) { return i < form.args.size() ? form.args[i] : Arg::any_whole; };
  if (c.call == content::Call::place_clip) {
    e["position"] = {{"x", number(c.num(2))}, {"y", number(c.num(3))}};
  } else if (c.args.size() >= 2 && kind(0) == Arg::column && kind(1) == Arg::row) {
    // The kinds in the form decide the shape, not the builder's name: column, row with arguments 4
    // and 2 gives column 4, row 2.
    e["cell"] = {{"column", number(c.num(0))}, {"row", number(c.num(1))}};
  } else if (c.args.size() >= 3 && kind(0) == Arg::column && kind(1) == Arg::column && kind(2) == Arg::row) {
    // A span of columns: arguments 2, 5 and 3 give column 2, to_column 5, row 3.
    e["cell"] = {{"column", number(c.num(0))}, {"to_column", number(c.num(1))}, {"row", number(c.num(2))}};
  }
  // The key is left out for a call without conditions, so a reader of the JSON must take its
  // absence as unconditional. `missing_scenes` in dump_of works the same way.
  if (!c.when.empty()) {
    json when = json::array();
    for (const content::Condition& w : c.when) when.push_back(condition_of(w));
    e["when"] = when;
  }
  return e;
}

json dump_of(const content::LevelBuild& b, const content::BuildInputs& in, bool gift) {
  json j = {{"level", b.level},
            {"conditions", {{"holiday", in.holiday}, {"gift", gift}, {"um_see", in.um_see}, {"um_see_empty", in.um_see_empty}}},
            {"scenes", b.size},
            {"theme", Game::theme_of(b.level, false)}};
  json elements = json::array();
  for (const content::BuiltCall& c : b.calls) elements.push_back(element_of(c));
  j["elements"] = elements;
  json foxes = json::array();
  for (const content::Fox& f : content::roster(b)) {
    json fox = {{"scene", f.at->scene}, {"column", number(f.at->call->num(0))}, {"row", number(f.at->call->num(1))}, {"fox_level", f.fox_level}};
    if (f.random) {
      // A random fox has no outfit key at all, so the two keys never appear together.
      fox["random"] = true;
    } else {
      fox["outfit"] = f.outfit;
    }
    foxes.push_back(fox);
  }
  j["foxes"] = foxes;
  json chests = json::array();
  for (const content::Chest& c : content::chests(b)) {
    chests.push_back({{"id", c.id}, {"type", c.type == 2 ? "chained" : "plain"}, {"scene", c.at->scene},
                      {"column", number(c.at->call->num(0))}, {"row", number(c.at->call->num(1))}});
  }
  j["chests"] = chests;
  const content::FishTotal fish = content::fish_total(b);
  j["fish"] = {{"count", fish.count}, {"score", fish.score}, {"types", fish.types}};
  if (!b.missing_scenes.empty()) j["missing_scenes"] = b.missing_scenes;
  return j;
}

}  // namespace

int run_dump_level(const Options& o, std::ostream& out, std::ostream& err) {
  // The count is tested first because args[0] must not be read from an empty list.
  const std::optional<int> level = o.args.size() == 1 ? level_number(o.args[0]) : std::nullopt;
  if (!level) {
    err << "usage: mewrance dump-level L [--holiday] [--gift] [--um-see] [--um-see-empty] [--levels-dir DIR] (L 1.."
        << level_count << ")\n";
    return 2;
  }
  const auto levels = read_levels(o, err, "dump-level");
  if (!levels) return 2;
  const content::LevelFile* file = levels->level(*level);
  if (!file) {
    err << "dump-level: level " << *level << " has no level file (" << content::level_file_name(*level) << " in " << levels_dir(o) << ")\n";
    return 2;
  }
  content::BuildInputs in;
  in.holiday = o.holiday;
  // --gift is all or nothing: it sets the last four entries together and leaves the first one
  // false.
  if (o.gift) in.gift = {false, true, true, true, true};
  in.um_see = o.um_see;
  in.um_see_empty = o.um_see_empty;
  out << dump_of(content::build_level(*file, levels->scene("load_level_1_0"), in), in, o.gift).dump() << '\n';
  return 0;
}

int run_check_levels(const Options& o, std::ostream& out, std::ostream& err) {
  std::vector<int> wanted;
  for (const std::string& a : o.args) {
    const std::optional<int> n = level_number(a);
    if (!n) {
      err << "usage: mewrance check-levels [--levels-dir DIR] [--assets DIR] [L...] (L 1.." << level_count << ")\n";
      return 2;
    }
    // Duplicates are kept: a level given twice is checked twice and its faults are counted twice.
    wanted.push_back(*n);
  }
  const auto levels = read_levels(o, err, "check-levels");
  if (!levels) return 2;
  // The clips the scenes place by name are looked up in the pack the game would run with.
  AssetPack pack;
  try {
    pack = load_asset_pack(asset_dir(o));
  } catch (const AssetPackError& e) {
    err << "check-levels: " << e.what() << '\n';
    return 2;
  }
  // This has to be taken before the list is filled, since afterwards it is no longer empty and a
  // missing level file would count as a fault in the full run.
  const bool all = wanted.empty();
  if (all)
    for (int n = 1; n <= level_count; ++n) wanted.push_back(n);
  int checked = 0, faults = 0;
  for (int n : wanted) {
    const content::LevelFile* file = levels->level(n);
    if (!file) {
      // Asked for by number, a level without a file is a fault; in the run over every level it
      // is only listed, since levels are written one by one.
      out << "level " << n << ": no level file (" << content::level_file_name(n) << ")\n";
      if (!all) ++faults;
      continue;
    }
    ++checked;
    const auto* expected = content::expectation_of(n);
    for (const content::CheckFailure& f : content::check_level(*file, levels->scene("load_level_1_0"), *expected, pack)) {
      out << content::describe(f, file->path) << '\n';
      ++faults;
    }
  }
  out << "check-levels: " << checked << (checked == 1 ? " level" : " levels") << " checked, " << faults
      << (faults == 1 ? " fault" : " faults") << '\n';
  // With `check-levels 3` and no file for level 3, the summary says 0 levels checked and 1 fault,
  // and the exit code is 1.
  return faults == 0 ? 0 : 1;
}

}  // namespace mw
