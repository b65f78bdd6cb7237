#include "app/edit_store_command.h"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/paths.h"
#include "app/store_shelf.h"
#include "platform/services/store.h"
#include "platform/sqlite/store_sqlite.h"
#include "save/save_store.h"

namespace mw {
namespace {

constexpr std::size_t max_key_length = 64;

bool key_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// KEY=VALUE with a key of letters, digits and _ and a finite number; the reason when it is not.
std::string assignment_problem(const std::string& arg, std::pair<std::string, double>& out) {
  const auto eq = arg.find('=');
  if (eq == std::string::npos) return "not KEY=VALUE";
  std::string key = arg.substr(0, eq), value = arg.substr(eq + 1);
  if (key.empty() || key.size() > max_key_length)
    return "a key has 1 to " + std::to_string(max_key_length) + " characters";
  for (char c : key)
    if (!key_character(c)) return "a key holds only letters, digits and _";
  double number = 0;
  auto res = std::from_chars(value.data(), value.data() + value.size(), number);
  if (value.empty() || res.ec != std::errc() || res.ptr != value.data() + value.size()) return "'" + value + "' is not a number";
  if (!std::isfinite(number)) return "'" + value + "' is not a finite number";
  out = {std::move(key), number};
  return {};
}

}  // namespace

int run_edit_store(const Options& o, std::ostream&, std::ostream& err) {
  if (o.args.size() < 2) {
    err << "usage: mewrance edit-store NAME KEY=VALUE... [--data-dir DIR]\n";
    return 2;
  }
  const std::string& name = o.args[0];
  std::vector<std::pair<std::string, double>> values;
  for (std::size_t i = 1; i < o.args.size(); ++i) {
    std::pair<std::string, double> value;
    if (std::string why = assignment_problem(o.args[i], value); !why.empty()) {
      err << "edit-store: bad argument '" << o.args[i] << "': " << why << "\n";
      return 2;
    }
    values.push_back(std::move(value));
  }
  // Only a store that is absent or readable is edited: a damaged one is the game's to keep aside,
  // and one that may not be read must not be written over.
  const std::string dir = data_dir(o);
  StorePeek found = peek_sqlite_store(dir, name);
  if (found.state == StorePeek::State::damaged || found.state == StorePeek::State::unreadable) {
    err << "edit-store: " << found.file << (found.state == StorePeek::State::damaged ? " is damaged (" : " cannot be read (")
        << found.problem << "); nothing was written\n";
    return 1;
  }
  Store store(name, open_store_file(dir, name));
  if (store.data().empty() && name == save_store_name) start_new_game(store);
  for (const auto& [key, number] : values) store.set(key, number);
  if (!store.flush()) {
    err << "edit-store: " << found.file << " cannot be written\n";
    return 1;
  }
  return 0;
}

}  // namespace mw
