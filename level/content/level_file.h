#pragma once
// A level file: the scenes of one level as a designer writes them, one builder call a line.
//
//   # comments run to the end of the line
//   level 1
//   scene 1
//   load_down_full(0)
//   add_platform(9, 28, 5)
//   [holiday] add_fireforks(14, 1)
//   [gift 1, !um_see] add_gift(14, 7, 1)
//
// Columns and rows are those of the scene being built (column 1 is the scene's first). A
// bracketed prefix holds conditions that must all be true for the call to be built. The
// reader checks the form and the ranges of every argument, and bounds what a file can make
// the game build: columns within reach of the level (last_column) and the cells of all its
// calls together (max_level_cells). What the calls mean together (one start, levers paired
// with drawbridges...) is the content's own business. Any fault throws LevelFileError naming
// the file and the line. Lines end at LF, CRLF or a lone CR; a leading UTF-8 byte order mark
// is skipped.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mw::content {

// Every call a scene may make, in vocabulary order (see vocabulary() for names and arguments).
enum class Call {
  load_down_full,
  load_down_full2,
  load_down2_full,
  load_down_except,
  load_down_except2,
  load_down2_except,
  add_platform,
  add_platform2,
  add_platform3,
  add_stone_tiles,
  add_bridge,
  add_up_zone,
  add_back_zone,
  add_boss_zone,
  add_dead_zone,
  add_empty_tile,
  add_start,
  add_finish,
  add_chest,
  add_chest2,
  add_fish_line,
  add_fish_sprite,
  add_block_cl,
  add_block2_cl,
  add_block3_cl,
  add_block4_cl,
  add_block_castle,
  add_key_door,
  add_bt,
  add_bridge_bt,
  add_bridge2_bt,
  add_wall,
  add_trap,
  add_door,
  add_tele,
  add_window,
  add_fireforks,
  add_gift,
  add_ene,
  add_ene_rnd,
  // Not element builders: the first scene's move of the cats to another row, a clip placed by
  // pixel position (optionally held in a field of the level screen), and a number field set.
  cats_row,
  place_clip,
  set_field,
  // A designer's claim that the content checks test, never built: the floor cell (column, row)
  // of the scene is reached only with the named skill.
  reached_only_through,
};

// What an argument may hold.
enum class Arg {
  column,      // a whole grid column 0..last_column of the scene
  row,         // a whole grid row 0..20
  flag,        // 0 or 1
  pixels,      // any number of pixels
  fish_type,   // 1..5
  chest_type,  // 1 plain, 2 chained
  chest_id,    // 1..4, the ids with a save key
  side,        // 1 or 2
  look,        // a wall's look, 1 or 2
  window,      // a window frame, 1 or 2
  castle,      // a castle block frame, 1..5
  gift,        // a holiday gift 1..4
  fox_level,   // a whole number 0 or more
  outfit,      // 1..200
  any_whole,   // any whole number (the ignored fourth value of a random fox)
  symbol,      // an asset clip name ending in "_vaz"
  layer,       // a layer of the level screen
  clip_field,  // a clip field of the level screen
  number_field,  // a number field of the level screen
  width,       // a width in whole columns, 1 or more
  skill,       // a skill a claim names: um_teleport, um_see, um_see_empty, um_key, um_wall
};

struct CallForm {
  Call call;
  std::string_view name;
  std::vector<Arg> args;
  int optional_args = 0;  // how many trailing arguments may be left out
};
// The whole vocabulary, one entry per Call in enum order.
const std::vector<CallForm>& vocabulary();
const CallForm& form_of(Call call);

// A condition of a call: the named input is true (or, with `negated`, false).
struct Condition {
  enum class Kind { holiday, gift, um_see, um_see_empty };
  Kind kind = Kind::holiday;
  bool negated = false;
  int gift = 0;  // for Kind::gift: the gift number 1..4 (holiday mode and gift_<n> still 1)
  friend bool operator==(const Condition&, const Condition&) = default;
};

// One argument: a number, or a name for the symbol, layer and field arguments.
struct Value {
  double number = 0;
  std::string name;
  friend bool operator==(const Value&, const Value&) = default;
};

struct SceneCall {
  Call call = Call::load_down_full;
  std::vector<Value> args;
  std::vector<Condition> when;  // all must hold
  int line = 0;                 // line in the file, for messages
  double num(std::size_t i) const { return i < args.size() ? args[i].number : 0; }
  const std::string& text(std::size_t i) const;
};

struct Scene {
  int number = 0;
  std::vector<SceneCall> calls;
  std::vector<SceneCall> claims;  // the scene's reached_only_through lines, apart from its calls
};

struct LevelFile {
  std::string path;  // as given to the reader, for messages
  int level = 0;
  int level_line = 0;  // the line of its `level N`
  std::vector<Scene> scenes;  // in file order
  int cells = 0;              // the cells its calls name, all of them (cells_named)
  const Scene* scene(int number) const;
};

// "path:line: what", or "path: what" for a fault of the whole file (line 0).
class LevelFileError : public std::runtime_error {
 public:
  LevelFileError(const std::string& path, int line, const std::string& what);
  const std::string& path() const { return path_; }
  int line() const { return line_; }

 private:
  std::string path_;
  int line_;
};

// Reads the text of one level file; `path` names it in messages.
LevelFile parse_level_file(std::string_view text, const std::string& path);

// The largest column and scene number a file may use. Only a finish may stand as far out as
// max_column (level 20's lies out of reach, since that level ends through its boss); every
// other column keeps to last_column.
inline constexpr int max_column = 10000;
inline constexpr int max_scene = 8;

// The last column a call of scene `scene` of level `level` may name. A level's columns run
// through its last scene and the closing scene after it, and one scene on: the screen shows
// up to a scene's width ahead of the squad, so content may reach that far past the closing
// scene (levels 8 and 13 do). A scene the level never builds, and scene 0 (built as the
// closing scene), count as the closing scene.
int last_column(int level, int scene);

// The cells a call names: each column of a span (a ground run has 18), each cell of a single
// element, none for a call that builds nothing of the grid.
int cells_named(const SceneCall& call);
// The most cells the calls of one level file may name together: ten times the largest shipped
// level (level 20, 763), so a level can grow well beyond any shipped one while a hostile file
// cannot build millions of clips.
inline constexpr int max_level_cells = 7630;

// A text as a message quotes it: in single quotes, shortened (platform/services/log.h), so one
// line of a 1 MB file cannot flood the terminal.
std::string quoted(std::string_view text);

}  // namespace mw::content
