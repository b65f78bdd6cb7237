/*
 * Turns built timelines into the two JSON documents of a pack. A symbol is written through nested
 * calls for its layers, keys and elements, and the symbol whose name matches the main one becomes
 * the animation's own timeline while the others go into the dictionary. Frame numbers count from 1
 * in the built data and from 0 in the output.
 */
#include "assets/generator/pack_write.h"

#include <fstream>
#include <stdexcept>

namespace mw::assetgen {
namespace {

using nlohmann::json;

const char* loop_code(Element::Loop loop) {
  switch (loop) {
    case Element::Loop::play_once: return "PO";
    case Element::Loop::single_frame: return "SF";
    case Element::Loop::loop: break;
  }
  return "LP";
}

// Spreads the 2D matrix over 4x4 values, with the shift in places 12 and 13: an unscaled, unturned
// element moved by (5, 7) ends in 5, 7, 0, 1.
json matrix_json(const Matrix& m) { return json::array({m.a, m.b, 0, 0, m.c, m.d, 0, 0, 0, 0, 1, 0, m.tx, m.ty, 0, 1}); }

json element_json(const Element& e) {
  json body;
  if (e.kind == Element::Kind::sprite) {
    body = {{"N", e.symbol}, {"M3D", matrix_json(e.matrix)}};
  } else {
    body = {{"SN", e.symbol}, {"IN", e.instance_name}, {"ST", e.graphic ? "G" : "MC"},
            {"FF", e.first_frame - 1}, {"LP", loop_code(e.loop)}, {"M3D", matrix_json(e.matrix)}};
  }
  if (e.alpha != 1) body["C"] = {{"M", "CA"}, {"AM", e.alpha}};
  return {{e.kind == Element::Kind::sprite ? "ASI" : "SI", body}};
}

json timeline_json(const BuiltSymbol& s) {
  json layers = json::array();
  for (auto layer = s.layers.rbegin(); layer != s.layers.rend(); ++layer) {  // the export lists the top first
    json frames = json::array();
    for (const BuiltKey& k : layer->keys) {
      // A key that starts on frame 5 is written with I 4. E stays an empty array when the key
      // places nothing.
      json f = {{"I", k.key.start - 1}, {"DU", k.key.duration}, {"E", json::array()}};
      if (!k.label.empty()) f["N"] = k.label;
      if (k.key.element) f["E"].push_back(element_json(*k.key.element));
      frames.push_back(std::move(f));
    }
    layers.push_back({{"LN", layer->name}, {"FR", std::move(frames)}});
  }
  return {{"L", std::move(layers)}};
}

// `indent` < 0: compact (the timelines are large and only machines read them).
void write_json(const json& doc, const std::string& path, int indent) {
  std::ofstream out(path, std::ios::binary);
  out << doc.dump(indent) << "\n";
  if (!out) throw std::runtime_error(path + ": cannot write");
}

}  // namespace

void write_animation(const std::vector<BuiltSymbol>& symbols, const std::string& main_symbol, const std::string& path) {
  json doc = {{"AN", {{"N", "Mewrance"}, {"SN", main_symbol}}}, {"SD", {{"S", json::array()}}}, {"MD", {{"FRT", 60}}}};
  bool have_main = false;
  for (const BuiltSymbol& s : symbols) {
    if (s.name == main_symbol) {
      doc["AN"]["TL"] = timeline_json(s);
      have_main = true;
    } else {
      doc["SD"]["S"].push_back({{"SN", s.name}, {"TL", timeline_json(s)}});
    }
  }
  // Tested before write_json, so a missing main symbol fails without opening the output file.
  if (!have_main) throw std::runtime_error("no source defines the main symbol '" + main_symbol + "'");
  write_json(doc, path, -1);
}

void write_manifest(const std::vector<BuiltSymbol>& symbols, const json& stage, const ManifestFiles& files,
                    const std::string& path) {
  // The empty objects are put in here so that both members are present even when there are no
  // sounds or symbol entries.
  json doc = {{"version", 1}, {"stage", stage}, {"fonts", json::array({{{"id", default_font_id}, {"file", files.font_file}}})},
              {"sounds", json::object()}, {"symbols", json::object()}};
  for (const auto& [name, file] : files.sounds) doc["sounds"][name] = {{"file", file}};
  for (const BuiltSymbol& s : symbols)
    if (!s.manifest.empty()) doc["symbols"][s.name] = s.manifest;
  write_json(doc, path, 1);
}

}  // namespace mw::assetgen
