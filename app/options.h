#pragma once
// The command line of the game and of its tool commands.
#include <optional>
#include <string>
#include <vector>

#include "shell/direct_start.h"

namespace mw {

struct Screenshot {
  long long frame = 0;
  std::string file;
};

struct Options {
  std::string command;              // "" (the game), "check-assets", "dump-catalogue", "dump-store", "edit-store",
                                    // "dump-level", "check-levels"
  std::vector<std::string> args;    // arguments of the command
  bool headless = false;
  std::optional<long long> frames;  // stop after N ticks
  std::string script_file;
  std::optional<unsigned long long> seed;
  std::string date;                 // YYYY-MM-DDTHH:MM:SS
  std::string platform;
  std::string data_dir;
  std::string config_url;
  std::string trace_file;           // "-" = stdout
  std::string assets_dir;
  std::string levels_dir;           // folder of the level files
  std::vector<Screenshot> screenshots;
  std::optional<RunChoice> run;     // --level L or --boss B
  bool help = false;
  // The conditions dump-level builds a level under.
  bool holiday = false;
  bool gift = false;
  bool um_see = false;
  bool um_see_empty = false;
};

// Parses argv; on a bad command line returns nullopt and writes the reason to `error`.
std::optional<Options> parse_options(const std::vector<std::string>& argv, std::string& error);
const char* usage_text();

}  // namespace mw
