/*
 * Turns the command line into an Options value and holds the help text. parse_options walks the
 * arguments once from left to right: flags set fields, options with a value take the next argument
 * through the `value` lambda, the first bare word becomes the command and later ones its
 * arguments. A failure returns nullopt with the reason in `error`. The command name and the
 * screenshots against --frames are checked after the loop, so the order of the options does not
 * matter for them.
 */
#include "app/options.h"

#include <charconv>

#include "save/game_counts.h"

namespace mw {
namespace {
// Succeeds only when the whole text was read: "12x" stops at the x, and an empty text, a leading
// plus sign or an overflow fails too.
template <class T>
bool parse_number(const std::string& s, T& out) {
  auto res = std::from_chars(s.data(), s.data() + s.size(), out);
  return res.ec == std::errc() && res.ptr == s.data() + s.size();
}
}  // namespace

// The ranges of --level and --boss are written out by hand here, while parse_options takes them
// from level_count and boss_count, so a change to those constants has to be repeated in this text.
const char* usage_text() {
  return R"(usage: mewrance [options]                 the game in a window (needs a display; without
                                           one use --headless, or run under xvfb-run)
       mewrance check-assets [DIR]         validate an asset pack (exit 2 when it fails)
       mewrance dump-catalogue             the item catalogue as JSON
       mewrance dump-store NAME            a store as one JSON object (with --data-dir)
       mewrance dump-level L [--holiday] [--gift] [--um-see] [--um-see-empty]
                                           level L as built under those conditions, as JSON
       mewrance check-levels [L...]        check the level files (all that exist, or those
                                           given) against the level tables; exit 1 on a fault
       mewrance edit-store NAME KEY=VALUE...
                                           write numbers into a store (with --data-dir); an empty
                                           SharedObject first gets a new game, as the menu's Play
                                           would start one
options:
  --headless                 no window, no audio device
  --frames N                 stop after N ticks (headless default: run until the script ends)
  --script FILE              scripted input, one step a line: "<when> <event> <args>"
                             <when> = frame number or +N; events: tap X Y | down X Y | up X Y |
                             move X Y | key-down CODE | key-up CODE | deactivate | activate | quit |
                             tap-name NAME | wait-screen LABEL [MAX] |
                             wait-trace KIND [FIELD=VALUE] [MAX]
  --seed N                   seed of the random source
  --date YYYY-MM-DDTHH:MM:SS start date and time of the clock
  --platform CODE            platform code (AND, IOS, ...)
  --data-dir DIR             folder of the saves (default: $XDG_DATA_HOME/mewrance, or
                             ~/.local/share/mewrance without XDG_DATA_HOME)
  --config-url URL           address of the remote config
  --assets DIR               asset pack folder (default: the built pack)
  --levels-dir DIR           folder of the level files (default: the built copy beside the pack)
  --trace FILE|-             JSON Lines trace
  --screenshot FRAME:FILE    write the rendered stage at that tick (may repeat)
  --level L                  once loaded, play level L (1..20) as if chosen on the map, with the
                             save as it is (it must hold a game: see edit-store)
  --boss B                   the same for boss run B (1..4; 4 needs level 20's level file)
  --help                     this text
controls in the window:
  click or tap               buttons, map icons and previews; drag the world map
  tap, or the UP arrow key   make the leading cat jump (in a level)
  any key release            start a level's run from its scheme
  closing the window         quits; progress is saved as the game goes
)";
}

std::optional<Options> parse_options(const std::vector<std::string>& argv, std::string& error) {
  Options o;
  // Starts at 1 because argv[0] is the program's own name.
  std::size_t i = 1;
  // Moves `i` onto the value, so the loop's own step then passes it. The next argument is taken
  // whatever it looks like: `--trace -` works, and `--seed --headless` fails as a bad number.
  auto value = [&](const std::string& flag) -> std::optional<std::string> {
    if (i + 1 >= argv.size()) {
      error = flag + " needs a value";
      return std::nullopt;
    }
    return argv[++i];
  };
  for (; i < argv.size(); ++i) {
    const std::string& a = argv[i];
    if (a == "--help" || a == "-h") {
      // Parsing goes on after --help, so a mistake elsewhere on the line is still reported as an
      // error.
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--holiday" || a == "--gift" || a == "--um-see" || a == "--um-see-empty") {
      bool* flag = a == "--holiday" ? &o.holiday : a == "--gift" ? &o.gift : a == "--um-see" ? &o.um_see : &o.um_see_empty;
      *flag = true;
    } else if (a == "--frames") {
      auto v = value(a);
      long long n = 0;
      // When the value is missing, the lambda has already written its message; this one is written
      // only when there was a value to complain about.
      if (!v || !parse_number(*v, n) || n < 0) { if (v) error = "--frames needs a whole number >= 0"; return std::nullopt; }
      o.frames = n;
    } else if (a == "--level" || a == "--boss") {
      auto v = value(a);
      const bool boss = a == "--boss";
      const int last = boss ? boss_count : level_count;
      int n = 0;
      if (!v || !parse_number(*v, n) || n < 1 || n > last) {
        if (v) error = a + " needs a number from 1 to " + std::to_string(last);
        return std::nullopt;
      }
      if (o.run) {
        // After `--level 3`, a `--boss 2` gets the first message because the kinds differ, and a
        // `--level 4` gets the second.
        error = o.run->boss != boss ? "--level and --boss exclude each other" : a + " may be given only once";
        return std::nullopt;
      }
      o.run = RunChoice{boss, n};
    } else if (a == "--seed") {
      auto v = value(a);
      unsigned long long n = 0;
      // Reading into an unsigned type refuses a minus sign, so "-1" is an error and does not wrap
      // around.
      if (!v || !parse_number(*v, n)) { if (v) error = "--seed needs a whole number"; return std::nullopt; }
      o.seed = n;
    } else if (a == "--screenshot") {
      auto v = value(a);
      if (!v) return std::nullopt;
      // The first colon splits, so a file name may hold more of them: "120:a:b.png" is frame 120
      // and file "a:b.png".
      auto colon = v->find(':');
      Screenshot s;
      if (colon == std::string::npos || !parse_number(v->substr(0, colon), s.frame) || s.frame < 1 ||
          colon + 1 >= v->size()) {
        error = "--screenshot needs FRAME:FILE.png with FRAME 1 or more";
        return std::nullopt;
      }
      s.file = v->substr(colon + 1);
      o.screenshots.push_back(s);
    } else if (a == "--script" || a == "--date" || a == "--platform" || a == "--data-dir" ||
               a == "--config-url" || a == "--trace" || a == "--assets" || a == "--levels-dir") {
      auto v = value(a);
      if (!v) return std::nullopt;
      // An empty folder or file name would quietly fall back to a default (the player's own
      // save folder, for --data-dir).
      if (v->empty()) {
        error = a + " needs a non-empty value";
        return std::nullopt;
      }
      // The last arm stands for --levels-dir without testing for it. An option added to the
      // condition above but not to this chain would overwrite levels_dir.
      std::string* target = a == "--script" ? &o.script_file : a == "--date" ? &o.date
                          : a == "--platform" ? &o.platform : a == "--data-dir" ? &o.data_dir
                          : a == "--config-url" ? &o.config_url : a == "--trace" ? &o.trace_file
                          : a == "--assets" ? &o.assets_dir : &o.levels_dir;
      *target = *v;
    } else if (!a.empty() && a[0] == '-') {
      // A dash at the front is refused for command arguments as well, so a tool command never
      // receives one such as "-5".
      error = "unknown option " + a;
      return std::nullopt;
    } else if (o.command.empty()) {
      o.command = a;
    } else {
      o.args.push_back(a);
    }
  }
  // This list and the comparisons in run_command have to agree: a new command missing here is
  // refused before it gets there.
  if (!o.command.empty() && o.command != "check-assets" && o.command != "dump-catalogue" &&
      o.command != "dump-store" && o.command != "edit-store" && o.command != "dump-level" &&
      o.command != "check-levels") {
    error = "unknown command " + o.command;
    return std::nullopt;
  }
  if (o.frames)
    for (const Screenshot& shot : o.screenshots)
      if (shot.frame > *o.frames) {
        // The last tick itself is allowed: with --frames 100, a picture at 100 passes and one at
        // 101 ends here.
        error = "--screenshot " + std::to_string(shot.frame) + ":" + shot.file + " lies past --frames " +
                std::to_string(*o.frames) + ": it would never be taken";
        return std::nullopt;
      }
  return o;
}

}  // namespace mw
