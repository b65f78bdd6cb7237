// manifest.json: what the atlas export lacks (docs/asset-pack.md has the format).
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>

#include "platform/pack/asset_pack_parse.h"
#include "platform/pack/wav.h"

namespace mw::pack_parse {
namespace {

using pack_json::Json;
using pack_json::Where;

constexpr int manifest_version = 1;
constexpr double max_stage_side = 100000;
// Limits x and y in both directions, and width and height from above.
constexpr double max_coordinate = 1e6;
constexpr double max_font_size = 1000;
constexpr double max_frame_rate = 1000;
// 24 hours in milliseconds, 86,400,000.
constexpr double max_sound_ms = 24.0 * 3600 * 1000;

// Accepts exactly seven characters, so "#FF8000" becomes 0xFF8000. With the digits checked
// beforehand, stoul can neither throw nor stop early.
unsigned parse_color(const Where& w, const std::string& text) {
  // The cast is needed because isxdigit is undefined for negative char values, which bytes of
  // UTF-8 text can have.
  auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
  // The size is tested first so that text[0] and begin() + 1 are valid. The message quotes at most
  // 20 bytes of the input.
  if (text.size() != 7 || text[0] != '#' || !std::all_of(text.begin() + 1, text.end(), hex))
    w.fail("colour must be \"#RRGGBB\", got \"" + text.substr(0, 20) + "\"");
  return static_cast<unsigned>(std::stoul(text.substr(1), nullptr, 16));
}

TextAlign parse_align(const Where& w, const std::string& text) {
  if (text == "left") return TextAlign::left;
  if (text == "center") return TextAlign::center;
  if (text == "right") return TextAlign::right;
  w.fail("alignment must be left, center or right, got \"" + text.substr(0, 20) + "\"");
}

Rect parse_rect(const Where& w, const Json& v, std::string_view what) {
  pack_json::as_object(w, v, what);
  auto coord = [&](std::string_view k, double lo) {
    return pack_json::need_number(w, v, {k}, lo, max_coordinate);
  };
  // The origin may be negative, but a width or height may not.
  return {coord("x", -max_coordinate), coord("y", -max_coordinate), coord("w", 0), coord("h", 0)};
}

// A frame range [first, last] of a symbol; last 0 = to the end.
void parse_frame_range(const Where& w, const Json& v, const Symbol& s, TextFieldDef& t) {
  // Both limits come from total_frames, so the symbol's timeline must be loaded by now. In a
  // symbol of 10 frames, first 4 with last 0 covers 4 to 10, while first 4 with last 3 is refused.
  t.first_frame = pack_json::opt_int(w, v, {"first_frame"}, 1, 1, s.total_frames);
  t.last_frame = pack_json::opt_int(w, v, {"last_frame"}, 0, 0, s.total_frames);
  if (t.last_frame != 0 && t.last_frame < t.first_frame)
    w.fail("last_frame " + std::to_string(t.last_frame) + " comes before first_frame " + std::to_string(t.first_frame));
}

TextFieldDef parse_text(const Where& w, const Json& v, const Symbol& s, const std::set<std::string>& fonts) {
  pack_json::as_object(w, v, "text field");
  TextFieldDef t;
  t.instance_name = pack_json::need_text(w, v, {"name"});
  // From here on, errors name the text field and not just the symbol.
  Where tw = w.at("text field '" + t.instance_name + "'");
  if (t.instance_name.empty()) tw.fail("a text field needs a name");
  t.box = parse_rect(tw, pack_json::need(tw, v, {"box"}), "box");
  t.font = pack_json::opt_text(tw, v, {"font"}, "");
  // A field without a font of its own uses the first one listed, so even then the manifest must
  // list at least one.
  if (fonts.empty()) tw.fail("the manifest lists no font");
  if (!t.font.empty() && !fonts.contains(t.font)) tw.fail("unknown font '" + t.font + "'");
  // The default passed in is the value the struct already holds, 16.
  t.size = pack_json::opt_number(tw, v, {"size"}, t.size, 1, max_font_size);
  t.color = parse_color(tw, pack_json::opt_text(tw, v, {"color"}, "#FFFFFF"));
  t.align = parse_align(tw, pack_json::opt_text(tw, v, {"align"}, "left"));
  t.text = pack_json::opt_text(tw, v, {"text"}, "");
  parse_frame_range(tw, v, s, t);
  return t;
}

// The frame goes back through the out parameter because FrameAction has no place for it; the
// caller uses it as the key of the symbol's action map.
FrameAction parse_action(const Where& w, const Json& v, const Symbol& s, int& frame) {
  pack_json::as_object(w, v, "action");
  frame = pack_json::need_int(w, v, {"frame"}, 1, s.total_frames);
  Where aw = w.at("action on frame " + std::to_string(frame));
  std::string kind = pack_json::need_text(aw, v, {"do"});
  FrameAction a;
  // A default FrameAction is already a stop, and a stop needs no label.
  if (kind == "stop") return a;
  if (kind == "goto_and_play") a.kind = FrameAction::Kind::goto_and_play;
  else if (kind == "goto_and_stop") a.kind = FrameAction::Kind::goto_and_stop;
  else aw.fail("'do' must be stop, goto_and_play or goto_and_stop, got \"" + kind.substr(0, 20) + "\"");
  a.label = pack_json::need_text(aw, v, {"label"});
  // The target is looked up in the same symbol that owns the action. Frames count from 1, so 0 can
  // only mean that the label is absent.
  if (s.label_frame(a.label) == 0) aw.fail("goes to unknown label '" + a.label + "'");
  return a;
}

// Fills in one symbol from its manifest entry. class_owner is shared by all entries of the
// manifest, so that a class linked to a second symbol is refused and the message can name the
// first.
void parse_symbol_entry(const Where& w, const Json& v, Symbol& s, const std::set<std::string>& fonts,
                        std::map<std::string, std::string>& class_owner) {
  pack_json::as_object(w, v, "symbol entry");
  s.class_name = pack_json::opt_text(w, v, {"class"}, "");
  if (!s.class_name.empty()) {
    auto [it, fresh] = class_owner.emplace(s.class_name, s.name);
    if (!fresh) w.fail("class '" + s.class_name + "' is already linked to symbol '" + it->second + "'");
  }
  for (const Json& a : pack_json::opt_array(w, v, {"actions"})) {
    int frame = 0;
    FrameAction action = parse_action(w, a, s, frame);
    // Actions on the same frame keep their manifest order.
    s.actions[frame].push_back(std::move(action));
  }
  for (const Json& t : pack_json::opt_array(w, v, {"texts"})) s.texts.push_back(parse_text(w, t, s, fonts));
  if (const Json* hit = pack_json::find(w, v, {"hit_box"})) s.hit_box = parse_rect(w, *hit, "hit_box");
}

void parse_stage(const Where& w, const Json& doc, AssetPack& pack) {
  const Json* stage = pack_json::find(w, doc, {"stage"});
  if (!stage) return;
  pack_json::as_object(w, *stage, "stage");
  // The pack's present values serve as defaults, so a stage entry may set just some of the three.
  pack.stage_width = pack_json::opt_number(w, *stage, {"width"}, pack.stage_width, 1, max_stage_side);
  pack.stage_height = pack_json::opt_number(w, *stage, {"height"}, pack.stage_height, 1, max_stage_side);
  pack.frame_rate = pack_json::opt_number(w, *stage, {"frame_rate"}, pack.frame_rate, 0, max_frame_rate);
}

// Resolves the path against the pack folder first and then requires a regular file there; a folder
// of that name does not count.
std::string existing_file(const Where& w, const std::string& dir, const std::string& relative) {
  std::string path = pack_path(w, dir, relative);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) w.fail("missing file '" + relative + "'");
  return path;
}

void parse_fonts(const Where& w, const Json& doc, AssetPack& pack) {
  for (const Json& f : pack_json::opt_array(w, doc, {"fonts"})) {
    pack_json::as_object(w, f, "font");
    FontDef font;
    font.id = pack_json::need_text(w, f, {"id"});
    Where fw = w.at("font '" + font.id + "'");
    if (font.id.empty()) fw.fail("a font needs an id");
    // Ids must be unique because text fields refer to fonts by id. The list keeps manifest order,
    // which decides the default font.
    if (std::any_of(pack.fonts.begin(), pack.fonts.end(), [&](const FontDef& o) { return o.id == font.id; }))
      fw.fail("listed twice");
    font.file = existing_file(fw, pack.dir, pack_json::need_text(fw, f, {"file"}));
    pack.fonts.push_back(std::move(font));
  }
}

SoundDef parse_sound(const Where& w, const std::string& name, const Json& v, const std::string& dir) {
  pack_json::as_object(w, v, "sound");
  SoundDef s;
  s.name = name;
  std::string relative = pack_json::need_text(w, v, {"file"});
  s.file = existing_file(w, dir, relative);
  // The length of a WAV comes from its own header, and length_ms is not consulted. The comparison
  // is case-sensitive, so a file ending in ".WAV" takes the other branch and must state its
  // length.
  if (std::filesystem::path(relative).extension() == ".wav") {
    WavRead wav = read_wav_file_header(s.file);
    if (!wav.header) w.fail(wav.error);
    s.length_ms = wav.header->length_ms;
  } else {
    // Other formats are not probed: the manifest states their length.
    s.length_ms = pack_json::need_number(w, v, {"length_ms"}, 0, max_sound_ms);
  }
  return s;
}

}  // namespace

std::string pack_path(const Where& w, const std::string& dir, const std::string& relative) {
  std::filesystem::path p(relative);
  // The root name is tested apart because a Windows path such as "C:x" has a drive but is not
  // absolute. ".." is compared with whole path parts, so "a..b.png" passes, while "img/../x.png"
  // is refused even though it would end inside the folder.
  bool escapes = relative.empty() || p.is_absolute() || p.has_root_name() ||
                 std::any_of(p.begin(), p.end(), [](const std::filesystem::path& part) { return part == ".."; });
  if (escapes) w.fail("path '" + relative.substr(0, 80) + "' must be relative and stay inside the pack folder");
  // Normalizing drops "." parts and the result uses forward slashes: "packs/a" with "img/./x.png"
  // gives "packs/a/img/x.png".
  return (std::filesystem::path(dir) / p).lexically_normal().generic_string();
}

// Applies the manifest section by section, changing the pack in place. Fonts must come before
// symbols, since text fields are checked against the font ids. The symbols must already have their
// frame counts and labels, which bound the frame numbers and resolve the goto targets.
void apply_manifest(const std::string& file, std::string_view bytes, AssetPack& pack) {
  Json doc = pack_json::parse(file, bytes);
  Where w{file, {}, {}};
  pack_json::as_object(w, doc, "document");
  // The wide range lets any plausible version number through to the test below, whose message
  // states both the found and the expected version.
  int version = pack_json::need_int(w, doc, {"version"}, 0, 1000000);
  if (version != manifest_version)
    w.fail("version " + std::to_string(version) + " is not supported (expected " + std::to_string(manifest_version) + ")");
  parse_stage(w, doc, pack);
  parse_fonts(w, doc, pack);

  // Built only after parse_fonts has filled the list; built earlier, the set would be empty and
  // every text field refused.
  std::set<std::string> font_ids;
  for (const FontDef& f : pack.fonts) font_ids.insert(f.id);
  if (const Json* sounds = pack_json::find(w, doc, {"sounds"})) {
    for (const auto& [name, v] : pack_json::as_object(w, *sounds, "sounds").items())
      pack.sounds.emplace(name, parse_sound(w.at("sound '" + name + "'"), name, v, pack.dir));
  }
  if (const Json* symbols = pack_json::find(w, doc, {"symbols"})) {
    std::map<std::string, std::string> class_owner;
    for (const auto& [name, v] : pack_json::as_object(w, *symbols, "symbols").items()) {
      Where sw{file, name, {}};
      // The manifest can only extend symbols that the animation defined; an unknown name is an
      // error and does not create a symbol.
      auto it = pack.symbols.find(name);
      if (it == pack.symbols.end()) sw.fail("no such symbol in Animation.json");
      parse_symbol_entry(sw, v, it->second, font_ids, class_owner);
    }
  }
}

}  // namespace mw::pack_parse
