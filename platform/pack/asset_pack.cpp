/*
 * Looks up pack entries by name. The maps use std::less<>, so a string_view searches them without
 * building a string, and the returned pointers aim into the maps and last only as long as the
 * entry.
 */
#include "platform/pack/asset_pack.h"

namespace mw {

int Symbol::label_frame(const std::string& label) const {
  for (const auto& [text, frame] : labels)
    if (text == label) return frame;
  return 0;
}

const Symbol* AssetPack::symbol(std::string_view name) const {
  auto it = symbols.find(name);
  return it == symbols.end() ? nullptr : &it->second;
}

const SpriteDef* AssetPack::sprite(std::string_view name) const {
  auto it = sprites.find(name);
  return it == sprites.end() ? nullptr : &it->second;
}

const SoundDef* AssetPack::sound(std::string_view name) const {
  auto it = sounds.find(name);
  return it == sounds.end() ? nullptr : &it->second;
}

}  // namespace mw
