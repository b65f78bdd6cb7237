#include "app/commands.h"

#include "app/check_assets_command.h"
#include "app/paths.h"
#include "items/catalogue_dump.h"
#include "platform/services/store.h"
#include "platform/sqlite/store_sqlite.h"
#include "shell/store_dump.h"

namespace mw {
namespace {
int dump_store(const Options& o, std::ostream& out, std::ostream& err) {
  if (o.args.size() != 1) {
    err << "usage: mewrance dump-store NAME [--data-dir DIR]\n";
    return 2;
  }
  // A store that was never written is empty; looking at it must not create its file.
  if (!sqlite_store_exists(data_dir(o), o.args[0])) {
    out << "{}\n";
    return 0;
  }
  Store store(o.args[0], make_sqlite_store_backend(data_dir(o), o.args[0]));
  out << store_to_json(store).dump() << '\n';
  return 0;
}
}  // namespace

int run_command(const Options& o, std::ostream& out, std::ostream& err) {
  if (o.command == "check-assets") {
    if (o.args.size() > 1) {
      err << "usage: mewrance check-assets [DIR]\n";
      return 2;
    }
    return run_check_assets(o.args.empty() ? asset_dir(o) : o.args[0], out, err);
  }
  if (o.command == "dump-catalogue") {
    out << items::dump_catalogue().dump() << '\n';
    return 0;
  }
  if (o.command == "dump-store") return dump_store(o, out, err);
  err << "unknown command " << o.command << '\n';
  return 2;
}

}  // namespace mw
