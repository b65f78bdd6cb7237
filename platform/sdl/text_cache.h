#pragma once
// Text rendered with the pack's fonts into textures, cached by text, font, pixel size and
// alignment (inside the SDL backend only). Textures are white with the glyphs' coverage as
// alpha; the caller colours them with a colour modulation, so one texture serves every colour.
#include <SDL.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/pack/asset_pack.h"
#include "platform/sdl/sdl_handles.h"

namespace mw::sdl {

class TextCache {
 public:
  // Fonts are opened on first use; the first font of the list stands in for unknown ids.
  TextCache(SDL_Renderer* renderer, const std::vector<FontDef>& fonts);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Lines split at '\n' (and '\r'), aligned against each other. Null texture for empty text or
  // when no font can be opened (logged once per font).
  TextureView get(const std::string& text, const std::string& font_id, int pixel_size, TextAlign align);

  // Called once per rendered frame: textures and font sizes unused for a while are dropped, so
  // text that changes every frame (or a window being resized) does not pile them up.
  void end_frame();

 private:
  using Key = std::tuple<std::string, std::size_t, int, TextAlign>;
  struct Entry {
    TexturePtr texture;
    int width = 0, height = 0;
    long long last_used = 0;
  };
  struct OpenFont {
    FontPtr font;  // null when the file cannot be opened at that size
    long long last_used = 0;
  };
  TTF_Font* font(std::size_t index, int pixel_size);
  Entry render(const Key& key);

  SDL_Renderer* renderer_;
  const std::vector<FontDef>& fonts_;
  bool ttf_ready_ = false;
  long long frame_ = 0;
  std::map<std::pair<std::size_t, int>, OpenFont> open_fonts_;
  std::set<std::size_t> failed_fonts_;
  std::map<Key, Entry> texts_;
};

}  // namespace mw::sdl
