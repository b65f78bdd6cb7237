/*
 * Turns the command line into one run and an exit code: a bad line ends with 2 and the usage on
 * stderr, help comes before a command, and no command starts the game.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/options.h"
#include "app/run_game.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  std::string error;
  auto options = mw::parse_options(args, error);
  if (!options) {
    std::cerr << "mewrance: " << error << "\n\n" << mw::usage_text();
    return 2;
  }
  if (options->help) {
    std::cout << mw::usage_text();
    return 0;
  }
  if (!options->command.empty()) return mw::run_command(*options, std::cout, std::cerr);
  return mw::run_game(*options);
}
