// mewrance-assetgen --src DIR --out DIR --font FILE
// Builds a placeholder asset pack from readable sources; the same input gives the same bytes.
#include <filesystem>
#include <iostream>
#include <string>

#include "assets/generator/atlas.h"
#include "assets/generator/drawing.h"
#include "assets/generator/pack_write.h"
#include "assets/generator/tone.h"
#include "platform/pack/asset_pack_loader.h"

namespace {

namespace fs = std::filesystem;
using namespace mw::assetgen;

constexpr const char* main_symbol = "Main";

struct Options {
  std::string src, out, font;
};

Options parse_options(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--src") o.src = value;
    else if (flag == "--out") o.out = value;
    else if (flag == "--font") o.font = value;
    else throw std::runtime_error("unknown option " + flag);
  }
  if (o.src.empty() || o.out.empty() || o.font.empty() || argc % 2 == 0)
    throw std::runtime_error("usage: mewrance-assetgen --src DIR --out DIR --font FILE");
  return o;
}

// Removes what an earlier run wrote, so that nothing stale (a spritemap that is no longer
// needed, a removed sound) stays in the pack.
void clear_outputs(const fs::path& out) {
  fs::create_directories(out);
  for (const fs::directory_entry& e : fs::directory_iterator(out)) {
    std::string name = e.path().filename().string();
    if (name == "Animation.json" || name == "manifest.json" || name.starts_with("spritemap")) fs::remove(e.path());
  }
  fs::remove_all(out / "sounds");
  fs::remove_all(out / "fonts");
}

void generate(const Options& o) {
  Sources sources = read_sources(o.src);
  std::vector<BuiltSymbol> symbols = build_timelines(sources);
  fs::path out(o.out);
  clear_outputs(out);

  mw::TextRasterizer text(o.font);
  std::vector<NamedImage> images;
  for (const SpriteSource& s : sources.sprites) images.push_back({s.name, draw_sprite(s, text)});
  write_atlases(pack_atlases(images), o.out);

  ManifestFiles files;
  fs::create_directories(out / "sounds");
  for (const SoundSource& s : sources.sounds) {
    std::string file = "sounds/" + s.name + ".wav";
    write_tone_wav(s, (out / file).string());
    files.sounds.emplace_back(s.name, file);
  }
  fs::create_directories(out / "fonts");
  files.font_file = "fonts/" + fs::path(o.font).filename().string();
  fs::copy_file(o.font, out / files.font_file, fs::copy_options::overwrite_existing);

  write_animation(symbols, main_symbol, (out / "Animation.json").string());
  write_manifest(symbols, sources.stage, files, (out / "manifest.json").string());

  // The pack must load as the game loads it.
  try {
    mw::load_asset_pack(o.out);
  } catch (const mw::AssetPackError& e) {
    throw std::runtime_error(std::string("the generated pack does not load: ") + e.what());
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    generate(parse_options(argc, argv));
  } catch (const std::exception& e) {
    std::cerr << "mewrance-assetgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
