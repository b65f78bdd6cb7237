#include "platform/sdl/atlas_cache.h"

#include <SDL_image.h>

#include "platform/services/log.h"

namespace mw::sdl {
namespace {

// Keeps alpha and makes every colour white, so that a colour modulation gives a flat tint.
void whiten(SDL_Surface& s) {
  for (int y = 0; y < s.h; ++y) {
    auto* bytes = static_cast<unsigned char*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch;
    auto* row = reinterpret_cast<Uint32*>(bytes);
    for (int x = 0; x < s.w; ++x) row[x] |= 0x00FFFFFFu;
  }
}

}  // namespace

AtlasCache::AtlasCache(SDL_Renderer* renderer, const std::vector<std::string>& files)
    : renderer_(renderer), files_(files), images_(files.size()), silhouettes_(files.size()) {}

TextureView AtlasCache::get(int index, bool silhouette) {
  if (index < 0 || static_cast<std::size_t>(index) >= files_.size()) return {};
  Entry& e = (silhouette ? silhouettes_ : images_)[static_cast<std::size_t>(index)];
  if (!e.tried) e = load(index, silhouette);
  return {e.texture.get(), e.width, e.height};
}

AtlasCache::Entry AtlasCache::load(int index, bool silhouette) {
  Entry e;
  e.tried = true;
  const std::string& file = files_[static_cast<std::size_t>(index)];
  SurfacePtr loaded(IMG_Load(file.c_str()));
  SurfacePtr surface(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
  bool ok = surface && SDL_LockSurface(surface.get()) == 0;
  if (ok) {
    if (silhouette) whiten(*surface);
    SDL_UnlockSurface(surface.get());
    e.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    ok = e.texture != nullptr;
  }
  if (!ok) {
    // A failing silhouette is reported by the atlas itself, which is drawn right after it.
    if (!silhouette) log_line("atlas " + file + " cannot be drawn: " + SDL_GetError());
    return e;
  }
  SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
  e.width = surface->w;
  e.height = surface->h;
  return e;
}

}  // namespace mw::sdl
