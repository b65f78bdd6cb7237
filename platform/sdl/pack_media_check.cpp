/*
 * Tries a pack's files with the real decoder and font library and gathers the failures as text,
 * going on after a bad file so that one run can report several.
 */
#include "platform/sdl/pack_media_check.h"

#include <SDL_ttf.h>

#include "platform/sdl/image_decode.h"
#include "platform/sdl/sdl_handles.h"

namespace mw {
namespace {
constexpr int probe_font_size = 12;
}  // namespace

std::vector<std::string> pack_media_problems(const AssetPack& pack) {
  std::vector<std::string> problems;
  for (const std::string& file : pack.atlas_files) {
    std::string error;
    if (!decode_image_file(file, error)) problems.push_back("atlas image " + error);
  }
  if (TTF_Init() != 0) {
    // Without the font library no font could be opened, so one line stands for them all.
    problems.push_back(std::string("fonts cannot be checked: ") + TTF_GetError());
    return problems;
  }
  for (const FontDef& font : pack.fonts) {
    sdl::FontPtr opened(TTF_OpenFont(font.file.c_str(), probe_font_size));
    if (!opened) problems.push_back("font " + font.id + " (" + font.file + ") cannot be opened: " + TTF_GetError());
  }
  TTF_Quit();
  return problems;
}

}  // namespace mw
