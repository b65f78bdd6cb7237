/*
 * Renders strings into white textures and keeps them, and the fonts opened for them, until they go
 * unused for a while. get() resolves the font id to an index and looks up the whole request; a
 * miss goes to render(), which takes its font from font(). Failures are stored too, as entries
 * with null handles, so a bad request is not tried again every frame. A frame counter stamps what
 * is used, and end_frame() advances it and sweeps both maps.
 */
#include "platform/sdl/text_cache.h"

#include <algorithm>

#include "platform/services/log.h"

namespace mw::sdl {
namespace {

constexpr long long keep_frames = 120;

// Makes one '\n' of each "\r\n" and of each lone '\r': "a\r\nb\rc" becomes "a\nb\nc".
std::string with_newlines(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') out += text[i];
    else if (i + 1 >= text.size() || text[i + 1] != '\n') out += '\n';
  }
  return out;
}

int wrapped_align(TextAlign align) {
  switch (align) {
    case TextAlign::center: return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlign::right: return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlign::left: break;
  }
  return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, const std::vector<FontDef>& fonts)
    : renderer_(renderer), fonts_(fonts), ttf_ready_(TTF_Init() == 0) {
  if (!ttf_ready_) log_line(std::string("text cannot be drawn: ") + TTF_GetError());
}

TextCache::~TextCache() {
  // Fonts must be closed before TTF_Quit, so the maps are emptied here rather than by the member
  // destructors that run later.
  texts_.clear();
  open_fonts_.clear();
  if (ttf_ready_) TTF_Quit();
}

TTF_Font* TextCache::font(std::size_t index, int pixel_size) {
  auto key = std::make_pair(index, pixel_size);
  auto it = open_fonts_.find(key);
  if (it == open_fonts_.end()) {
    const FontDef& def = fonts_[index];
    FontPtr opened(TTF_OpenFont(def.file.c_str(), pixel_size));
    if (!opened && failed_fonts_.insert(index).second)
      log_line("font " + def.id + " (" + def.file + ") cannot be opened: " + TTF_GetError());
    it = open_fonts_.emplace(key, OpenFont{std::move(opened), 0}).first;
  }
  // Stamped only when a text is rendered, so a font can be dropped while textures made with it
  // stay in use.
  it->second.last_used = frame_;
  return it->second.font.get();
}

TextureView TextCache::get(const std::string& text, const std::string& font_id, int pixel_size, TextAlign align) {
  if (text.empty() || fonts_.empty() || !ttf_ready_) return {};
  auto known = std::find_if(fonts_.begin(), fonts_.end(), [&](const FontDef& f) { return f.id == font_id; });
  std::size_t index = known == fonts_.end() ? 0 : static_cast<std::size_t>(known - fonts_.begin());
  Key key{text, index, pixel_size, align};
  auto it = texts_.find(key);
  if (it == texts_.end()) it = texts_.emplace(key, render(key)).first;
  it->second.last_used = frame_;
  return {it->second.texture.get(), it->second.width, it->second.height};
}

TextCache::Entry TextCache::render(const Key& key) {
  Entry e;
  const auto& [text, index, pixel_size, align] = key;
  TTF_Font* f = font(index, pixel_size);
  if (!f) return e;
  // Alignment is state of the font, which texts of other alignments share, so it is set before
  // each rendering.
  TTF_SetFontWrappedAlign(f, wrapped_align(align));
  // A wrap length of 0 breaks lines at newlines only.
  SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(f, with_newlines(text).c_str(), SDL_Color{255, 255, 255, 255}, 0));
  if (!surface) return e;  // nothing visible (only newlines) or too large
  e.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!e.texture) return e;
  SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
  e.width = surface->w;
  e.height = surface->h;
  return e;
}

void TextCache::end_frame() {
  ++frame_;
  // Sweeps run every 120 frames and drop what has been idle for more than 120, so an entry goes
  // 121 to 240 frames after its last use.
  if (frame_ % keep_frames != 0) return;
  auto stale = [this](const auto& kv) { return frame_ - kv.second.last_used > keep_frames; };
  std::erase_if(texts_, stale);
  std::erase_if(open_fonts_, stale);
}

}  // namespace mw::sdl
