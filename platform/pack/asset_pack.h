#pragma once
// The asset pack in memory: symbols with timelines (layers of keyframe spans), atlas sprites,
// text fields, sounds, class linkage and frame actions. Loaded from the texture-atlas JSON that
// animation tools export (long or short keys) plus our sidecar manifest (asset_pack_loader.h).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mw {

struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  // this * other: apply `other` first, then this.
  Matrix operator*(const Matrix& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  bool operator==(const Matrix&) const = default;
};

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
};

// What one keyframe span places: a symbol instance or an atlas sprite.
struct Element {
  enum class Kind { symbol, sprite };
  Kind kind = Kind::symbol;
  std::string symbol;         // symbol name (Kind::symbol) or sprite name (Kind::sprite)
  std::string instance_name;  // may be empty
  bool graphic = false;       // graphic symbols follow the parent's frame instead of playing
  int first_frame = 1;        // 1-based
  // How a graphic symbol maps the parent's frames onto its own (movie clips ignore it).
  enum class Loop { loop, play_once, single_frame };
  Loop loop = Loop::loop;
  Matrix matrix;
  double alpha = 1;
};

struct Keyframe {
  int start = 1;     // first frame (1-based)
  int duration = 1;  // frames covered
  std::optional<Element> element;
  // Keyframes of a layer that follow each other without a gap and place the same symbol under
  // the same instance name share a run id: the instance persists across them. -1 = empty span.
  int run = -1;
};

struct Layer {
  std::string name;
  std::vector<Keyframe> keyframes;  // ascending, non-overlapping
};

struct FrameAction {
  enum class Kind { stop, goto_and_play, goto_and_stop };
  Kind kind = Kind::stop;
  std::string label;  // for the gotos
};

enum class TextAlign { left, center, right };

struct TextFieldDef {
  std::string instance_name;
  Rect box;
  std::string font;  // font id of the manifest; empty = default font
  double size = 16;
  unsigned color = 0xFFFFFF;  // 0xRRGGBB
  TextAlign align = TextAlign::left;
  std::string text;     // initial text (UTF-8)
  int first_frame = 1;  // frames of the symbol on which the field exists
  int last_frame = 0;   // 0 = to the last frame
};

struct Symbol {
  std::string name;
  int total_frames = 1;
  std::vector<Layer> layers;  // bottom to top
  std::vector<std::pair<std::string, int>> labels;  // in frame order; first of duplicates wins on lookup
  std::map<int, std::vector<FrameAction>> actions;  // frame -> actions of the pack
  std::vector<TextFieldDef> texts;
  std::string class_name;         // linkage name, empty when none
  std::optional<Rect> hit_box;    // invisible content that counts for bounds and hits

  // Frame of a label, or 0.
  int label_frame(const std::string& label) const;
};

struct SpriteDef {
  std::string name;
  int atlas = 0;  // index into AssetPack::atlas_files
  int x = 0, y = 0, w = 0, h = 0;
  bool rotated = false;  // stored rotated 90 degrees clockwise in the atlas
};

struct SoundDef {
  std::string name;  // "<name>_zvuk"
  std::string file;  // absolute path to a WAV or OGG file
  double length_ms = 0;
};

struct FontDef {
  std::string id;
  std::string file;  // absolute path to a TTF file
};

struct AssetPack {
  std::string dir;  // folder the pack was loaded from
  std::string main_symbol = "Main";
  double stage_width = 765, stage_height = 510;
  double frame_rate = 60;
  std::map<std::string, Symbol, std::less<>> symbols;
  std::map<std::string, SpriteDef, std::less<>> sprites;
  std::vector<std::string> atlas_files;  // absolute paths of atlas PNGs
  std::map<std::string, SoundDef, std::less<>> sounds;
  std::vector<FontDef> fonts;  // first = default

  const Symbol* symbol(std::string_view name) const;
  const SpriteDef* sprite(std::string_view name) const;
  const SoundDef* sound(std::string_view name) const;
};

}  // namespace mw
