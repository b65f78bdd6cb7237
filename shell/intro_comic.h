#pragma once
// The two intro comics between a new game's menu and the world map. A comic plays by itself
// and stops on its last frame; its play button works from the first frame on.
#include <string>
#include <string_view>

#include "audio/load_sounds.h"
#include "platform/display/movie_clip.h"
#include "platform/display/registrations.h"

namespace mw {

class IntroComic : public MovieClip {
 public:
  void click_f();
  void go_f();
  // Cuts the comic's effect.
  void delete_f();

  Ref<MovieClip> main_tm;

 protected:
  struct Page {
    std::string_view symbol;
    int last_frame;
    int effect;
    std::string_view next;  // label of the screen that follows
  };
  explicit IntroComic(const Page& page);

 private:
  Registrations registrations_;
  LoadSounds sounds_;
  std::string next_;
};

class Comics : public IntroComic {
 public:
  Comics();
};

class Comics2 : public IntroComic {
 public:
  Comics2();
};

}  // namespace mw
