/*
 * Builds an AssetPack from a folder or from JSON bytes already in memory; the folder path only
 * collects the files and then joins the in-memory one. Symbols come first, then the spritemaps,
 * then the checks on references and nesting, and the manifest last. That order matters: references
 * can be judged only once all sprites are known, the nesting walk follows child pointers that the
 * reference check has proved to exist, and the manifest adds to symbols already in the pack.
 */
#include "platform/pack/asset_pack_loader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/pack/asset_pack_parse.h"

namespace mw {
namespace {

namespace fs = std::filesystem;
using pack_json::Where;

constexpr const char* animation_file = "Animation.json";
constexpr const char* manifest_file = "manifest.json";
// Deeper nesting of symbols inside symbols is refused so that building an instance stays shallow.
constexpr int max_nesting = 100;

bool is_spritemap(const std::string& name) {
  return name.starts_with("spritemap") && name.ends_with(".json") && name.find('/') == std::string::npos;
}

// spritemap2.json before spritemap10.json.
std::vector<std::string> spritemap_names(const PackFiles& files) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files)
    if (is_spritemap(name)) names.push_back(name);
  // A shorter name sorts first, so 2 (15 characters in all) comes before 10 (16 characters), where
  // plain text order would reverse them. This order also fixes each atlas index.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  return names;
}

// The result refers into files, so it is valid only while that map is.
const std::string& need_file(const PackFiles& files, const std::string& dir, const std::string& name) {
  auto it = files.find(name);
  if (it == files.end()) throw AssetPackError(name + ": missing file in the pack folder '" + dir + "'");
  return it->second;
}

void add_symbols(pack_parse::Animation animation, AssetPack& pack) {
  pack.main_symbol = animation.main_symbol;
  for (Symbol& s : animation.symbols) {
    // The key is copied before the symbol is moved into the map, because both the emplace and the
    // error message need it.
    std::string name = s.name;
    if (!pack.symbols.emplace(name, std::move(s)).second)
      Where{animation_file, name, {}}.fail("defined twice");
  }
}

void add_spritemap(const std::string& file, const std::string& bytes, AssetPack& pack) {
  // The atlas index is the number of images added so far, so the first file gets 0. It stays right
  // only because exactly one image is pushed for each file below.
  pack_parse::Spritemap map = pack_parse::parse_spritemap(file, bytes, static_cast<int>(pack.atlas_files.size()));
  Where w{file, {}, {}};
  std::string image = pack_parse::pack_path(w, pack.dir, map.image);
  // With an error_code the test does not throw; a path that cannot be examined counts as missing.
  std::error_code ec;
  if (!fs::is_regular_file(image, ec)) w.fail("atlas image '" + map.image + "' is missing");
  pack.atlas_files.push_back(image);
  for (SpriteDef& s : map.sprites) {
    std::string name = s.name;
    if (!pack.sprites.emplace(name, std::move(s)).second)
      Where{file, {}, "sprite '" + name + "'"}.fail("defined in more than one spritemap");
  }
}

// Every element names a symbol or sprite of the pack.
void check_references(const AssetPack& pack) {
  for (const auto& [name, s] : pack.symbols)
    for (const Layer& layer : s.layers)
      for (const Keyframe& k : layer.keyframes) {
        if (!k.element) continue;
        const Element& e = *k.element;
        Where w{animation_file, name, "layer '" + layer.name + "', frame " + std::to_string(k.start)};
        if (e.kind == Element::Kind::symbol && !pack.symbol(e.symbol))
          w.fail("places unknown symbol '" + e.symbol + "'");
        if (e.kind == Element::Kind::sprite && !pack.sprite(e.symbol))
          w.fail("places unknown sprite '" + e.symbol + "'");
      }
}

// Gives each distinct child once, however many keyframes place it. The pointers are not null
// because check_references has already run.
std::vector<const Symbol*> children_of(const AssetPack& pack, const Symbol& s) {
  std::vector<const Symbol*> out;
  for (const Layer& layer : s.layers)
    for (const Keyframe& k : layer.keyframes)
      if (k.element && k.element->kind == Element::Kind::symbol) {
        const Symbol* child = pack.symbol(k.element->symbol);
        if (std::find(out.begin(), out.end(), child) == out.end()) out.push_back(child);
      }
  return out;
}

// No symbol may contain itself, and nesting stays within max_nesting (iterative depth-first
// walk, so that a hostile pack cannot exhaust the stack here either).
void check_nesting(const AssetPack& pack) {
  std::map<const Symbol*, int> height;  // finished symbols: levels of nesting below them
  // The symbols on the current path from the root, the same ones as on the stack. Meeting one
  // again means a cycle: if A places B and B places A, the walk finds A still open.
  std::set<const Symbol*> open;
  struct Visit {
    const Symbol* symbol;
    std::vector<const Symbol*> children;
    std::size_t next = 0;
  };
  for (const auto& [root_name, root] : pack.symbols) {
    // Already measured below an earlier root, so each symbol is expanded only once.
    if (height.contains(&root)) continue;
    std::vector<Visit> stack{{&root, children_of(pack, root)}};
    open.insert(&root);
    while (!stack.empty()) {
      Visit& v = stack.back();
      if (v.next < v.children.size()) {
        const Symbol* c = v.children[v.next++];
        if (open.contains(c))
          Where{animation_file, v.symbol->name, {}}.fail("places symbol '" + c->name + "', which contains it: symbols must not contain themselves");
        if (!height.contains(c)) {
          // Bounds the stack while descending: a path of 100 symbols is allowed, and the 101st is
          // refused before it is pushed.
          if (stack.size() >= static_cast<std::size_t>(max_nesting))
            Where{animation_file, root_name, {}}.fail("nests symbols more than " + std::to_string(max_nesting) + " deep");
          open.insert(c);
          // The push may move the stack's storage and leave v dangling, so nothing may use v
          // between here and the next turn of the loop.
          stack.push_back({c, children_of(pack, *c)});
        }
        continue;
      }
      // All children are finished here, so their heights are known. A leaf gets 0; in a chain A,
      // B, C, C has 0, B has 1 and A has 2.
      int h = 0;
      for (const Symbol* c : v.children) h = std::max(h, height[c] + 1);
      // The stack test does not see levels below a child measured earlier, because that child is
      // not pushed again; the height catches those. A chain of 100 symbols has height 99 and
      // passes.
      if (h >= max_nesting)
        Where{animation_file, v.symbol->name, {}}.fail("nests symbols more than " + std::to_string(max_nesting) + " deep");
      height[v.symbol] = h;
      open.erase(v.symbol);
      stack.pop_back();
    }
  }
}

std::string read_file(const fs::path& path, const std::string& name) {
  std::error_code ec;
  // On failure file_size returns the largest uintmax_t, so a file whose size cannot be read is
  // refused here as well.
  if (fs::file_size(path, ec) > pack_parse::max_json_bytes) throw AssetPackError(name + ": file too large");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AssetPackError(name + ": cannot be read");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

}  // namespace

bool is_pack_json(const std::string& name) {
  return name == animation_file || name == manifest_file || is_spritemap(name);
}

AssetPack load_asset_pack_from_files(const std::string& dir, const PackFiles& files) {
  AssetPack pack;
  pack.dir = dir;
  add_symbols(pack_parse::parse_animation(animation_file, need_file(files, dir, animation_file)), pack);
  for (const std::string& name : spritemap_names(files)) add_spritemap(name, files.find(name)->second, pack);
  check_references(pack);
  check_nesting(pack);
  pack_parse::apply_manifest(manifest_file, need_file(files, dir, manifest_file), pack);
  return pack;
}

AssetPack load_asset_pack(const std::string& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) throw AssetPackError(dir + ": no such pack folder");
  PackFiles files;
  try {
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
      std::string name = entry.path().filename().string();
      // The name is tested first, so images, sounds and fonts in the folder are not read into
      // memory. An AssetPackError from read_file passes the handler below unchanged, since it is
      // not a filesystem_error.
      if (is_pack_json(name) && entry.is_regular_file()) files.emplace(name, read_file(entry.path(), name));
    }
  } catch (const fs::filesystem_error& e) {
    throw AssetPackError(dir + ": cannot list the pack folder: " + e.code().message());
  }
  return load_asset_pack_from_files(dir, files);
}

}  // namespace mw
