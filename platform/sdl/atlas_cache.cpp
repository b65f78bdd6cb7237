#include "platform/sdl/atlas_cache.h"

#include "platform/sdl/image_decode.h"
#include "platform/services/log.h"

namespace mw::sdl {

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
  // Decoded through the size check: a header that claims a huge picture is refused before any
  // pixels are allocated.
  std::string error;
  std::optional<RgbaImage> image = decode_image_file(file, error);
  if (image && silhouette) {
    // Keeps alpha and makes every colour white, so that a colour modulation gives a flat tint.
    for (std::uint32_t& p : image->pixels) p |= 0x00FFFFFFu;
  }
  if (image) {
    e.texture.reset(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image->width, image->height));
    if (!e.texture || SDL_UpdateTexture(e.texture.get(), nullptr, image->pixels.data(), image->width * 4) != 0) {
      e.texture.reset();
      error = "atlas " + file + " cannot be drawn: " + SDL_GetError();
    }
  }
  if (!e.texture) {
    // A failing silhouette is reported by the atlas itself, which is drawn right after it.
    if (!silhouette) log_line(image ? error : "atlas cannot be drawn: " + error);
    return e;
  }
  SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
  e.width = image->width;
  e.height = image->height;
  return e;
}

}  // namespace mw::sdl
