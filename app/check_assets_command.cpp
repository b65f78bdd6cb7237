/*
 * Loads an asset pack from a directory and collects what is wrong with it from three sources: the
 * requirements table, the two lists of sound classes and the media files. Only a pack that fails
 * to load stops the check early, because nothing else can be examined then.
 */
#include "app/check_assets_command.h"

#include "app/asset_requirements.h"
#include "audio/sound_names.h"
#include "platform/pack/asset_pack_loader.h"
#include "platform/sdl/pack_media_check.h"

namespace mw {

int run_check_assets(const std::string& dir, std::ostream& out, std::ostream& err) {
  AssetPack pack;
  try {
    pack = load_asset_pack(dir);
  } catch (const std::exception& e) {
    err << "check-assets: " << e.what() << "\n";
    return 2;
  }
  // Problems gather in one list instead of ending at the first, so a single run reports them
  // together.
  std::vector<std::string> problems = check_asset_pack(pack, asset_requirements());
  for (const auto* list : {&music_sound_classes(), &effect_sound_classes()})
    for (const std::string& sound : *list)
      if (!pack.sound(sound)) problems.push_back("sound '" + sound + "' is missing from manifest.json");
  for (std::string& p : pack_media_problems(pack)) problems.push_back(std::move(p));
  for (const std::string& p : problems) err << "check-assets: " << p << "\n";
  if (!problems.empty()) {
    err << "check-assets: " << dir << ": " << problems.size() << " problem(s)\n";
    return 2;
  }
  out << "check-assets: " << dir << ": ok (" << pack.symbols.size() << " symbols, " << pack.sprites.size()
      << " sprites, " << pack.sounds.size() << " sounds, " << asset_requirements().size() << " requirements)\n";
  return 0;
}

}  // namespace mw
