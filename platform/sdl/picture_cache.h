#pragma once
// Textures of run-time pictures (inside the SDL backend only): made on first draw, kept while
// the picture is drawn, and dropped a while after it is no longer drawn or no longer exists.
#include <SDL.h>

#include <map>
#include <memory>
#include <utility>

#include "platform/sdl/sdl_handles.h"
#include "platform/services/rgba_image.h"

namespace mw::sdl {

class PictureCache {
 public:
  explicit PictureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

  // The picture as a texture of its own size, or its silhouette (white, with the picture's
  // alpha) for tinted copies. Null for a missing, empty or malformed image, and when the
  // renderer cannot make the texture (logged once while the picture stays in use).
  SDL_Texture* get(const std::shared_ptr<const RgbaImage>& image, bool silhouette);

  // Called once per rendered frame.
  void end_frame();

 private:
  using Key = std::pair<const RgbaImage*, bool>;
  struct Entry {
    std::weak_ptr<const RgbaImage> image;  // tells a new image at a reused address from the old one
    TexturePtr texture;
    long long last_used = 0;
  };
  TexturePtr make_texture(const RgbaImage& image, bool silhouette) const;

  SDL_Renderer* renderer_;
  long long frame_ = 0;
  std::map<Key, Entry> textures_;
};

}  // namespace mw::sdl
