#pragma once
// Atlas textures of the pack, loaded on first use and kept (inside the SDL backend only).
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/sdl/sdl_handles.h"

namespace mw::sdl {

class AtlasCache {
 public:
  AtlasCache(SDL_Renderer* renderer, const std::vector<std::string>& files);

  // The atlas image, or its silhouette (white, with the image's alpha) for tinted copies.
  // Null texture when the index is out of range or the file cannot be loaded (logged once).
  TextureView get(int index, bool silhouette);

 private:
  struct Entry {
    bool tried = false;
    TexturePtr texture;
    int width = 0, height = 0;
  };
  Entry load(int index, bool silhouette);

  SDL_Renderer* renderer_;
  const std::vector<std::string>& files_;
  std::vector<Entry> images_, silhouettes_;
};

}  // namespace mw::sdl
