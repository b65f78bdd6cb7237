#include "platform/sdl/picture_cache.h"

#include <vector>

#include "platform/services/log.h"

namespace mw::sdl {
namespace {

// Textures not drawn for this many frames are dropped (checked every as many frames).
constexpr long long keep_frames = 120;

bool well_formed(const RgbaImage& image) {
  return image.width > 0 && image.height > 0 &&
         image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
}

}  // namespace

SDL_Texture* PictureCache::get(const std::shared_ptr<const RgbaImage>& image, bool silhouette) {
  if (!image || !well_formed(*image)) return nullptr;
  Key key{image.get(), silhouette};
  auto it = textures_.find(key);
  if (it == textures_.end() || it->second.image.lock() != image)
    it = textures_.insert_or_assign(key, Entry{image, make_texture(*image, silhouette), 0}).first;
  it->second.last_used = frame_;
  return it->second.texture.get();
}

TexturePtr PictureCache::make_texture(const RgbaImage& image, bool silhouette) const {
  TexturePtr texture(
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height));
  const std::uint32_t* pixels = image.pixels.data();
  std::vector<std::uint32_t> white;
  if (silhouette) {
    // Keeps alpha and makes every colour white, so that a colour modulation gives a flat tint.
    white = image.pixels;
    for (std::uint32_t& p : white) p |= 0x00FFFFFFu;
    pixels = white.data();
  }
  if (!texture || SDL_UpdateTexture(texture.get(), nullptr, pixels, image.width * 4) != 0) {
    // A failing silhouette is reported by the picture itself, which is drawn right after it.
    if (!silhouette)
      log_line("a picture of " + std::to_string(image.width) + " x " + std::to_string(image.height) +
               " pixels cannot be drawn: " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  return texture;
}

void PictureCache::end_frame() {
  ++frame_;
  if (frame_ % keep_frames != 0) return;
  std::erase_if(textures_, [this](const auto& kv) {
    return frame_ - kv.second.last_used > keep_frames || kv.second.image.expired();
  });
}

}  // namespace mw::sdl
