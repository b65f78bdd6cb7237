/*
 * Turns the text of a level file into a LevelFile, or throws LevelFileError at the first line that
 * breaks a rule. Reader takes the text line by line: a level line comes first, then scene lines,
 * and a call line is added to the scene opened last. Each call is matched by name to a row of
 * vocabulary(), which gives the number and kinds of its arguments; the arguments are range-checked
 * one by one, then checked together, then counted towards the level's cell budget. Column limits
 * depend on the level and the current scene, which is why that order of lines is enforced.
 */
#include "level/content/level_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "level/data_game.h"
#include "platform/services/log.h"

namespace mw::content {
namespace {

using enum Arg;

// Names are matched exactly, upper and lower case included, and stored in the Value as text.
constexpr std::array<std::string_view, 4> layer_names = {"world_zone", "preworld_zone", "tree_zone", "fox_zone"};
constexpr std::array<std::string_view, 5> clip_field_names = {"boss_zone2_cl", "boss_platform", "mirrow_dead_cl",
                                                              "boss_zone_cl", "boss_cl"};
constexpr std::array<std::string_view, 3> number_field_names = {"boss_status", "boss_hp", "boss_hp2"};
// read_arg repeats these names by hand in its error text, so a change here has to be made there
// too.
constexpr std::array<std::string_view, 5> skill_names = {"um_teleport", "um_see", "um_see_empty", "um_key", "um_wall"};

// The calls whose first two arguments are a first and a last column: they build every cell between.
bool spans_columns(Call call) {
  // A call listed here has its column order enforced by check_call and its cells counted from its
  // first two arguments by cells_named. A call missing from the list falls through to the cases of
  // those two functions.
  switch (call) {
    case Call::load_down_except:
    case Call::load_down_except2:
    case Call::load_down2_except:
    case Call::add_platform:
    case Call::add_platform2:
    case Call::add_platform3:
    case Call::add_stone_tiles:
    case Call::add_bridge:
    case Call::add_dead_zone:
    case Call::add_bridge_bt:
    case Call::add_bridge2_bt: return true;
    default: return false;
  }
}

// Strips spaces and tabs; line ends are already gone when read() hands a line over. Blank input
// gives an empty view, which read_line takes as a line to skip.
std::string_view trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
constexpr int scene_columns = 17;

bool is_name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// An empty string is no name, although all_of alone would accept it.
bool is_name(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), is_name_char); }

// Empty parts are kept: "3,,5" gives three parts, so read_arg can name the empty argument by its
// position. An empty string gives one empty part, not none, which is why read_call skips the split
// for a call without arguments. The parts are views into the caller's text.
std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  for (;;) {
    const auto at = s.find(sep, from);
    parts.push_back(trim(s.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from)));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

// The whole text must be a number: "12px" fails because parsing stops before the end.
std::optional<double> parse_number(std::string_view s) {
  if (s.empty()) return std::nullopt;
  // from_chars does not accept a leading plus sign, so it is removed first.
  if (s.front() == '+') s.remove_prefix(1);
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars also reads "inf" and "nan"; the isfinite test turns them away, so the range checks
  // of the callers deal with ordinary numbers.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Judges the value, not the spelling: "5.0" and "1e3" pass as 5 and 1000, while "5.5" fails. The
// limit of 1e9 keeps the cast inside the range of a 32-bit int.
std::optional<int> parse_whole(std::string_view s) {
  const auto v = parse_number(s);
  if (!v || *v != std::trunc(*v) || std::fabs(*v) > 1e9) return std::nullopt;
  return static_cast<int>(*v);
}

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& names, std::string_view s) {
  return std::find(names.begin(), names.end(), s) != names.end();
}

// Holds a view of the text and a reference to the path, so both must outlive it. It serves for one
// read(), which moves the result out of file_.
class Reader {
 public:
  Reader(std::string_view text, const std::string& path) : text_(text), path_(path) {}

  LevelFile read() {
    file_.path = path_;
    std::string_view rest = text_;
    // With the mark left in place, the first line would not be recognised as a level line.
    if (rest.starts_with(byte_order_mark)) rest.remove_prefix(byte_order_mark.size());
    for (;;) {
      // LF, CRLF and a lone CR each end a line, whichever system saved the file.
      const auto at = rest.find_first_of("\r\n");
      // Counted before the line is read, so errors number lines from 1.
      ++line_;
      read_line(rest.substr(0, at));
      if (at == std::string_view::npos) break;
      // CRLF is removed as one end; taken as two, it would add an empty line and shift the numbers
      // of the lines after it. At the last character compare sees a single character, finds no
      // match and gives a length of 1.
      const std::size_t end_length = rest.compare(at, 2, "\r\n") == 0 ? 2 : 1;
      rest.remove_prefix(at + end_length);
    }
    // A file with nothing but blank lines and comments gets here without an error from read_line.
    if (file_.level == 0) fail("the file has no 'level N' line");
    return std::move(file_);
  }

 private:
  // Does not return, so callers may use a parsed value right after the test that guards it.
  [[noreturn]] void fail(const std::string& what) const { throw LevelFileError(path_, line_, what); }

  void read_line(std::string_view raw) {
    // Tested before the comment is cut off, so a NUL inside a comment is refused as well.
    if (raw.find('\0') != std::string_view::npos) fail("the line holds a NUL byte");
    // A '#' starts a comment wherever it stands; without one, find gives npos and the whole line
    // is kept.
    std::string_view s = raw.substr(0, raw.find('#'));
    s = trim(s);
    if (s.empty()) return;
    // The bare word is matched too, so a missing number gets the message about level numbers
    // rather than one about a malformed call.
    if (s.starts_with("level ") || s == "level") return read_level(s);
    if (s.starts_with("scene ") || s == "scene") return read_scene(s);
    if (file_.level == 0) fail("the file must begin with 'level N'");
    if (file_.scenes.empty()) fail("a call before the first 'scene N' line");
    read_call(s);
  }

  void read_level(std::string_view s) {
    // Level 0 means that no level line has been read yet, which is why the accepted numbers start
    // at 1.
    if (file_.level != 0) fail("a second 'level' line");
    const auto n = parse_whole(trim(s.substr(5)));
    if (!n || *n < 1 || *n > 99) fail("'level' takes a level number 1..99");
    file_.level = *n;
    file_.level_line = line_;
  }

  void read_scene(std::string_view s) {
    // The level must be known by now, because last_column_here needs it for the calls that follow.
    if (file_.level == 0) fail("the file must begin with 'level N'");
    const auto n = parse_whole(trim(s.substr(5)));
    if (!n || *n < 0 || *n > max_scene) fail("'scene' takes a scene number 0.." + std::to_string(max_scene));
    // Scenes are kept in file order and may come in any number order, but a number may appear
    // once.
    if (file_.scene(*n)) fail("scene " + std::to_string(*n) + " appears twice");
    file_.scenes.push_back(Scene{*n, {}, {}});
  }

  void read_call(std::string_view s) {
    SceneCall call;
    call.line = line_;
    if (s.front() == '[') {
      const auto close = s.find(']');
      if (close == std::string_view::npos) fail("a condition list without its closing ']'");
      call.when = read_conditions(s.substr(1, close - 1));
      s = trim(s.substr(close + 1));
    }
    const auto open = s.find('(');
    // The test for npos comes first: after a condition list with nothing behind it s is empty, and
    // back() must not be called on it. Past this line ')' stands after '(', so the length computed
    // for the inside cannot wrap below zero.
    if (open == std::string_view::npos || s.back() != ')') fail("expected a call such as add_platform(9, 28, 5)");
    const auto name = trim(s.substr(0, open));
    const CallForm* form = nullptr;
    for (const auto& f : vocabulary()) {
      if (f.name == name) form = &f;
    }
    if (!form) fail("unknown builder " + quoted(name));
    call.call = form->call;
    const auto inside = trim(s.substr(open + 1, s.size() - open - 2));
    std::vector<std::string_view> args;
    if (!inside.empty()) args = split(inside, ',');
    const auto most = form->args.size();
    // place_clip has five argument kinds, one of them optional, so it takes 4 or 5 arguments.
    const auto least = most - static_cast<std::size_t>(form->optional_args);
    if (args.size() < least || args.size() > most) {
      const auto count = least == most ? std::to_string(most) : std::to_string(least) + " or " + std::to_string(most);
      fail(std::string(name) + " takes " + count + " argument" + (most == 1 ? "" : "s") + ", not " +
           std::to_string(args.size()));
    }
    for (std::size_t i = 0; i < args.size(); ++i) call.args.push_back(read_arg(*form, i, args[i]));
    // Must come before the cell count: it refuses a span whose last column is smaller than its
    // first.
    check_call(call, name);
    // The total is tested after each call, so the error points at the line that crosses the limit.
    file_.cells += cells_named(call);
    if (file_.cells > max_level_cells) {
      fail("the level names more than " + std::to_string(max_level_cells) + " cells (this line brings it to " +
           std::to_string(file_.cells) + ")");
    }
    // Claims go into a list of their own and do not count as calls, so one written ahead of
    // cats_row does not stop cats_row from being the first call.
    if (call.call == Call::reached_only_through) {
      if (!call.when.empty()) fail("a claim holds under every condition: reached_only_through takes none");
      file_.scenes.back().claims.push_back(std::move(call));
      return;
    }
    file_.scenes.back().calls.push_back(std::move(call));
  }

  std::vector<Condition> read_conditions(std::string_view s) {
    std::vector<Condition> when;
    // An empty list "[]" yields one empty term and fails as an unknown condition.
    for (auto term : split(s, ',')) {
      Condition c;
      if (term.starts_with('!')) {
        c.negated = true;
        // Trimmed again, so "! holiday" reads the same as "!holiday".
        term = trim(term.substr(1));
      }
      if (term == "holiday") {
        c.kind = Condition::Kind::holiday;
      } else if (term == "um_see") {
        c.kind = Condition::Kind::um_see;
      } else if (term == "um_see_empty") {
        c.kind = Condition::Kind::um_see_empty;
      } else if (term.starts_with("gift ") || term.starts_with("gift\t")) {
        const auto n = parse_whole(trim(term.substr(5)));
        if (!n || *n < 1 || *n > 4) fail("'gift' takes a gift number 1..4");
        c.kind = Condition::Kind::gift;
        c.gift = *n;
      } else {
        fail("unknown condition " + quoted(term) + " (holiday, gift N, um_see, um_see_empty, each may take '!')");
      }
      when.push_back(c);
    }
    return when;
  }

  // Works in two steps. Names and pixel values are settled and returned by the first switch; the
  // remaining kinds must be whole numbers and get their range in the second. A name is stored as
  // text with the number 0, a number with an empty text.
  Value read_arg(const CallForm& form, std::size_t index, std::string_view s) {
    const Arg kind = form.args[index];
    const auto where = [&] { return "argument " + std::to_string(index + 1) + " of " + std::string(form.name); };
    if (s.empty()) fail(where() + " is empty");
    switch (kind) {
      case symbol:
        if (!is_name(s) || !s.ends_with("_vaz")) fail(where() + " must name a clip such as wall_final_vaz");
        return Value{0, std::string(s)};
      case layer:
        if (!listed(layer_names, s)) fail(where() + ": unknown layer " + quoted(s));
        return Value{0, std::string(s)};
      case clip_field:
        if (!listed(clip_field_names, s)) fail(where() + ": unknown clip field " + quoted(s));
        return Value{0, std::string(s)};
      case number_field:
        if (!listed(number_field_names, s)) fail(where() + ": unknown number field " + quoted(s));
        return Value{0, std::string(s)};
      case skill:
        if (!listed(skill_names, s)) fail(where() + ": unknown skill " + quoted(s) + " (um_teleport, um_see, um_see_empty, um_key, um_wall)");
        return Value{0, std::string(s)};
      case pixels: {
        const auto v = parse_number(s);
        if (!v || std::fabs(*v) > 1e6) fail(where() + " must be a number of pixels, not " + quoted(s));
        return Value{*v, {}};
      }
      default: break;
    }
    const auto v = parse_whole(s);
    if (!v) fail(where() + " must be a whole number, not " + quoted(s));
    const auto in = [&](int low, int high, const std::string& what) {
      if (*v < low || *v > high) {
        fail(where() + " is " + std::to_string(*v) + ", " + what + " " + std::to_string(low) + ".." +
             std::to_string(high));
      }
    };
    switch (kind) {
      case column:
        // The finish is held to the general column limit instead of that of its scene.
        if (form.call == Call::add_finish) {
          in(0, max_column, "a finish lies in");
        } else {
          in(0, last_column_here(), "a column of scene " + std::to_string(scene_number()) + " lies in");
        }
        break;
      case row: in(0, 20, "a row lies in"); break;
      case flag: in(0, 1, "an end flag is"); break;
      case fish_type: in(1, 5, "a fish type is"); break;
      case chest_type: in(1, 2, "a chest type is"); break;
      case chest_id: in(1, 4, "a chest id is"); break;
      case side: in(1, 2, "a side is"); break;
      case look: in(1, 2, "a wall look is"); break;
      case window: in(1, 2, "a window frame is"); break;
      case castle: in(1, 5, "a castle block frame is"); break;
      case gift: in(1, 4, "a gift number is"); break;
      case fox_level: in(0, 1000, "a fox level lies in"); break;
      case outfit: in(1, 200, "an outfit id is"); break;
      case width: in(1, max_column, "a width lies in"); break;
      // any_whole ends here, with no limit beyond the one in parse_whole.
      default: break;
    }
    return Value{static_cast<double>(*v), {}};
  }

  // Holds the rules that involve more than one argument or the call's place in its scene; single
  // values have passed read_arg by now.
  void check_call(const SceneCall& call, std::string_view name) {
    if (spans_columns(call.call) && call.num(1) < call.num(0)) {
      fail(std::string(name) + " runs from a first to a last column; the last is smaller");
    }
    switch (call.call) {
      case Call::cats_row:
        // The call itself is not yet in the list here, so an empty list means it is the first.
        if (file_.scenes.back().number != 1 || !file_.scenes.back().calls.empty() || !call.when.empty()) {
          fail("cats_row may only be the first call of scene 1, without conditions");
        }
        break;
      case Call::add_up_zone: {
        // The zone covers its first column too, hence the 1 taken off: column 30 with width 5
        // reaches 34.
        const int reach = static_cast<int>(call.num(0) + call.num(1)) - 1;
        if (reach > last_column_here()) {
          fail("add_up_zone reaches column " + std::to_string(reach) + ", past column " + std::to_string(last_column_here()) +
               ", the last of scene " + std::to_string(scene_number()));
        }
        break;
      }
      default: break;
    }
  }

  int scene_number() const { return file_.scenes.back().number; }
  int last_column_here() const { return last_column(file_.level, scene_number()); }

  std::string_view text_;
  const std::string& path_;
  int line_ = 0;
  LevelFile file_;
};

}  // namespace

// Scenes 1 up to the level's size get shorter as their number rises, and any other number, 0
// included, counts as one place past the last. With a size of 4, scene 1 ends at column 17 * 6 =
// 102, scene 4 at 17 * 3 = 51 and scene 0 at 17 * 2 = 34.
int last_column(int level, int scene) {
  const int size = DataGame::level_size_of(level);
  const int place = scene >= 1 && scene <= size ? scene : size + 1;
  return scene_columns * (size - place + 3);
}

int cells_named(const SceneCall& call) {
  // Both ends count: columns 9 to 28 make 20 cells. A fish line may run backwards, since
  // check_call does not test it, and then counts 0 instead of a negative number.
  const auto span = [&] { return std::max(0, static_cast<int>(call.num(1) - call.num(0)) + 1); };
  if (spans_columns(call.call)) return span();
  switch (call.call) {
    case Call::load_down_full:
    case Call::load_down_full2:
    case Call::load_down2_full: return scene_columns + 1;
    case Call::add_fish_line: return span();
    case Call::add_up_zone: return static_cast<int>(call.num(1));
    // Its arguments are two column and row pairs, one cell each.
    case Call::add_tele: return 2;
    case Call::cats_row:
    case Call::set_field:
    case Call::reached_only_through: return 0;
    default: return 1;
  }
}

std::string quoted(std::string_view text) { return "'" + shortened(text) + "'"; }

// The rows must stand in the order of the Call enumerators, because form_of uses the enumerator as
// an index; a row out of place would hand out the form of another call. The number after the
// argument kinds says how many of the last ones may be left out. The table is built once, on first
// use, so references into it stay valid.
const std::vector<CallForm>& vocabulary() {
  static const std::vector<CallForm> forms = {
      {Call::load_down_full, "load_down_full", {pixels}},
      {Call::load_down_full2, "load_down_full2", {pixels}},
      {Call::load_down2_full, "load_down2_full", {}},
      {Call::load_down_except, "load_down_except", {column, column, flag, flag}},
      {Call::load_down_except2, "load_down_except2", {column, column, flag, flag}},
      {Call::load_down2_except, "load_down2_except", {column, column, flag, flag}},
      {Call::add_platform, "add_platform", {column, column, row}},
      {Call::add_platform2, "add_platform2", {column, column, row, flag, flag}},
      {Call::add_platform3, "add_platform3", {column, column, row}},
      {Call::add_stone_tiles, "add_stone_tiles", {column, column, row}},
      {Call::add_bridge, "add_bridge", {column, column, row}},
      {Call::add_up_zone, "add_up_zone", {column, width, row}},
      {Call::add_back_zone, "add_back_zone", {column, row}},
      {Call::add_boss_zone, "add_boss_zone", {column, row}},
      {Call::add_dead_zone, "add_dead_zone", {column, column}},
      {Call::add_empty_tile, "add_empty_tile", {column, row}},
      {Call::add_start, "add_start", {column, row}},
      {Call::add_finish, "add_finish", {column, row}},
      {Call::add_chest, "add_chest", {column, row, chest_type, chest_id}},
      {Call::add_chest2, "add_chest2", {column, row, chest_type, chest_id}},
      {Call::add_fish_line, "add_fish_line", {column, column, row, fish_type}},
      {Call::add_fish_sprite, "add_fish_sprite", {column, row, fish_type}},
      {Call::add_block_cl, "add_block_cl", {column, row}},
      {Call::add_block2_cl, "add_block2_cl", {column, row, side}},
      {Call::add_block3_cl, "add_block3_cl", {column, row}},
      {Call::add_block4_cl, "add_block4_cl", {column, row}},
      {Call::add_block_castle, "add_block_castle", {column, row, castle, side}},
      {Call::add_key_door, "add_key_door", {column, row}},
      {Call::add_bt, "add_bt", {column, row}},
      {Call::add_bridge_bt, "add_bridge_bt", {column, column, row}},
      {Call::add_bridge2_bt, "add_bridge2_bt", {column, column, row}},
      {Call::add_wall, "add_wall", {column, row, look}},
      {Call::add_trap, "add_trap", {column, row}},
      {Call::add_door, "add_door", {column, row}},
      {Call::add_tele, "add_tele", {column, row, column, row}},
      {Call::add_window, "add_window", {column, row, window}},
      {Call::add_fireforks, "add_fireforks", {column, row}},
      {Call::add_gift, "add_gift", {column, row, gift}},
      {Call::add_ene, "add_ene", {column, row, fox_level, outfit}},
      {Call::add_ene_rnd, "add_ene_rnd", {column, row, fox_level, any_whole}},
      {Call::cats_row, "cats_row", {row}},
      {Call::place_clip, "place_clip", {symbol, layer, pixels, pixels, clip_field}, 1},
      {Call::set_field, "set", {number_field, pixels}},
      {Call::reached_only_through, "reached_only_through", {skill, column, row}},
  };
  return forms;
}

const CallForm& form_of(Call call) { return vocabulary()[static_cast<std::size_t>(call)]; }

// An argument that was left out reads as empty text; the shared static string gives the returned
// reference something lasting to refer to.
const std::string& SceneCall::text(std::size_t i) const {
  static const std::string none;
  return i < args.size() ? args[i].name : none;
}

// Gives nullptr for a number the level does not have, which read_scene uses to detect repeats. The
// pointer leads into scenes, so it should not be kept while scenes are being added.
const Scene* LevelFile::scene(int number) const {
  for (const auto& s : scenes) {
    if (s.number == number) return &s;
  }
  return nullptr;
}

// A line of 0 leaves the number out: "level_01.txt: ..." instead of "level_01.txt:12: ...".
LevelFileError::LevelFileError(const std::string& path, int line, const std::string& what)
    : std::runtime_error(path + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + what),
      path_(path),
      line_(line) {}

// The result holds its own copies of names and path, so the text may be released afterwards.
LevelFile parse_level_file(std::string_view text, const std::string& path) { return Reader(text, path).read(); }

}  // namespace mw::content
