/*
 * Runs the tool commands: run_command compares the command word and hands the options to one
 * function, whose return value becomes the exit code. The catalogue dump is printed right here.
 * Dumped JSON goes to `out` and remarks go to `err`, so the output stays parseable even when there
 * is something to report.
 */
#include "app/commands.h"

#include "app/check_assets_command.h"
#include "app/edit_store_command.h"
#include "app/level_commands.h"
#include "app/paths.h"
#include "items/catalogue_dump.h"
#include "platform/services/store.h"
#include "platform/sqlite/store_sqlite.h"
#include "shell/store_dump.h"

namespace mw {
namespace {
// Bad rows and a flush cut short are only remarked on: the store is still printed and the result
// is 0. A wrong number of arguments gives 2, a store that cannot be shown gives 1.
int dump_store(const Options& o, std::ostream& out, std::ostream& err) {
  if (o.args.size() != 1) {
    err << "usage: mewrance dump-store NAME [--data-dir DIR]\n";
    return 2;
  }
  // Looking changes nothing: a store never written stays uncreated, a damaged one stays in place.
  StorePeek found = peek_sqlite_store(data_dir(o), o.args[0]);
  using State = StorePeek::State;
  if (found.state == State::damaged || found.state == State::unreadable) {
    err << "dump-store: " << found.file << (found.state == State::damaged ? " is damaged (" : " cannot be read (")
        << found.problem << "); it was left as it is\n";
    return 1;
  }
  // What the game finds when it next opens the store is printed; what it will set right is said.
  for (const std::string& row : found.bad_rows)
    err << "dump-store: " << found.file << ": " << row
        << "; the game drops the row, keeping a copy of the file, when it next opens the store\n";
  if (found.last_flush_cut_short())
    err << "dump-store: " << found.file << ": its last flush was cut short (" << found.uncommitted_pages
        << " pages in its log were never committed); shown is the flush before it, which the game reopens\n";
  out << store_to_json(found.data).dump() << '\n';
  return 0;
}
}  // namespace

int run_command(const Options& o, std::ostream& out, std::ostream& err) {
  if (o.command == "check-assets") {
    if (o.args.size() > 1) {
      err << "usage: mewrance check-assets [DIR]\n";
      return 2;
    }
    // A folder given as the argument wins over --assets, because asset_dir is asked only when
    // there is none.
    return run_check_assets(o.args.empty() ? asset_dir(o) : o.args[0], out, err);
  }
  if (o.command == "dump-catalogue") {
    out << items::dump_catalogue().dump() << '\n';
    return 0;
  }
  if (o.command == "dump-store") return dump_store(o, out, err);
  if (o.command == "edit-store") return run_edit_store(o, out, err);
  if (o.command == "dump-level") return run_dump_level(o, out, err);
  if (o.command == "check-levels") return run_check_levels(o, out, err);
  err << "unknown command " << o.command << '\n';
  return 2;
}

}  // namespace mw
