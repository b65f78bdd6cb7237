/*
 * Turns a table of requirement rows into problem lines, in row order. Each row first resolves its
 * symbol, then walks its dotted child path one name at a time, carrying the set of symbols that
 * may stand at that point, since one instance name can hold different symbols on different
 * keyframes. A name that leads nowhere ends its row with one problem; otherwise frames and labels
 * are tested on every symbol left in the set.
 */
#include "platform/pack/asset_check.h"

#include <algorithm>

namespace mw {
namespace {

const Symbol* find_symbol(const AssetPack& pack, const std::string& name) {
  // A symbol's own name wins over a linked class name, and the class search is a linear scan.
  if (const Symbol* s = pack.symbol(name)) return s;
  for (const auto& [symbol_name, s] : pack.symbols)
    if (s.class_name == name) return &s;
  return nullptr;
}

// What one instance name below a set of symbols reaches: symbols placed under that name, and
// whether a text field has it.
struct Reach {
  std::vector<const Symbol*> symbols;
  bool text_field = false;
};

Reach reach_child(const AssetPack& pack, const std::vector<const Symbol*>& from, const std::string& name) {
  Reach r;
  for (const Symbol* s : from) {
    for (const Layer& layer : s->layers)
      for (const Keyframe& k : layer.keyframes) {
        // Empty spans and atlas sprites are skipped: only symbol placements can carry a path
        // further.
        if (!k.element || k.element->kind != Element::Kind::symbol || k.element->instance_name != name) continue;
        const Symbol* child = pack.symbol(k.element->symbol);
        // A child placed on many keyframes is kept once, so its faults are reported once.
        if (child && std::find(r.symbols.begin(), r.symbols.end(), child) == r.symbols.end())
          r.symbols.push_back(child);
      }
    r.text_field = r.text_field ||
                   std::any_of(s->texts.begin(), s->texts.end(), [&](const TextFieldDef& t) { return t.instance_name == name; });
  }
  return r;
}

std::vector<std::string> split_path(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // With <= an empty tail still counts as a part: "a.b" gives "a", "b" and "a." gives "a", "". The
  // min turns npos into the size, so the last step sets start past the end.
  while (start <= path.size()) {
    std::size_t dot = std::min(path.find('.', start), path.size());
    parts.push_back(path.substr(start, dot - start));
    start = dot + 1;
  }
  return parts;
}

void check_symbol(const AssetRequirement& row, const std::string& where, const Symbol& s,
                  std::vector<std::string>& problems) {
  std::string what = where == s.name ? where : where + " (symbol " + s.name + ")";
  if (s.total_frames < row.min_frames)
    problems.push_back(what + ": has " + std::to_string(s.total_frames) + " frames, needs at least " +
                       std::to_string(row.min_frames));
  for (const std::string& label : row.labels)
    if (s.label_frame(label) == 0) problems.push_back(what + ": missing frame label '" + label + "'");
}

void check_row(const AssetPack& pack, const AssetRequirement& row, std::vector<std::string>& problems) {
  const Symbol* root = find_symbol(pack, row.symbol);
  if (!root) {
    problems.push_back(row.symbol + ": no symbol or linked class of that name");
    return;
  }
  std::vector<const Symbol*> at{root};
  std::string where = row.symbol;
  if (!row.child.empty()) {
    std::vector<std::string> parts = split_path(row.child);
    for (std::size_t i = 0; i < parts.size(); ++i) {
      Reach r = reach_child(pack, at, parts[i]);
      bool last = i + 1 == parts.size();
      // A text field has no timeline, so it satisfies a row only as the last name and only when
      // the row asks for no labels and at most one frame.
      bool ends_on_text = last && r.text_field && row.min_frames <= 1 && row.labels.empty();
      if (r.symbols.empty() && !ends_on_text) {
        problems.push_back(where + ": missing child '" + parts[i] + "'" +
                           (r.text_field ? " (a text field of that name has no children, frames or labels)" : ""));
        return;
      }
      at = std::move(r.symbols);
      where += "." + parts[i];
    }
  }
  for (const Symbol* s : at) check_symbol(row, where, *s, problems);
}

}  // namespace

std::vector<std::string> check_asset_pack(const AssetPack& pack, const std::vector<AssetRequirement>& rows) {
  std::vector<std::string> problems;
  for (const AssetRequirement& row : rows) check_row(pack, row, problems);
  return problems;
}

}  // namespace mw
