#pragma once
// Owning handles for SDL objects, and the view of a texture that a cache lends out (used inside
// the SDL backend only).
#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace mw::sdl {

template <auto Free>
struct Deleter {
  template <class T>
  void operator()(T* p) const {
    Free(p);
  }
};

using WindowPtr = std::unique_ptr<SDL_Window, Deleter<SDL_DestroyWindow>>;
using RendererPtr = std::unique_ptr<SDL_Renderer, Deleter<SDL_DestroyRenderer>>;
using TexturePtr = std::unique_ptr<SDL_Texture, Deleter<SDL_DestroyTexture>>;
using SurfacePtr = std::unique_ptr<SDL_Surface, Deleter<SDL_FreeSurface>>;
using FontPtr = std::unique_ptr<TTF_Font, Deleter<TTF_CloseFont>>;
using CursorPtr = std::unique_ptr<SDL_Cursor, Deleter<SDL_FreeCursor>>;

// A texture owned by a cache, with its size in pixels; a null texture when there is none.
struct TextureView {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
};

}  // namespace mw::sdl
