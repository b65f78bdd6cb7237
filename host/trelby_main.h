#pragma once
// The host movie's root clip, the program's root on the stage. Its timeline: frame 1 loads the
// game movie, frame 2 (where it stays) sizes the game content on the frame after the load, and
// frame 4, never shown in a normal run, makes the on-screen key buttons. Construction opens
// "soundMgr" and, once the clip stands on the stage, starts the host (config request, the
// app's pause, the stage-event bridge); the config request and the movie load run side by side.
#include <memory>

#include "host/event_button.h"
#include "host/host.h"
#include "host/movie_loader.h"
#include "platform/display/movie_clip.h"
#include "platform/display/registrations.h"

namespace mw::host {

class TrelbyMain : public MovieClip {
 public:
  // The packaged asset the game movie is loaded from, and the size its content is given.
  static constexpr const char* game_movie = "Assets/mewrance2web";
  static constexpr double content_width = 1510;
  static constexpr double content_height = 547;

  // The promotion icons go on this clip, above the game: `context.icon_root` is not used.
  TrelbyMain(HostContext context, HostSettings settings);
  ~TrelbyMain() override;

  Host& host() { return *host_; }
  // The game movie's root once it has loaded, else an empty handle.
  Ref<MovieClip> game() const { return myLoader_ ? myLoader_->content() : Ref<MovieClip>(); }
  const MovieLoader* loader() const { return myLoader_.get(); }
  const EventButton* upEventButton() const { return upEventButton_.get(); }
  const EventButton* downEventButton() const { return downEventButton_.get(); }

  // Ends the host's services and listeners while the stage still stands (the app's exit).
  void close();

 private:
  void init();
  void frame1();
  void frame2();
  void frame4();
  void loadComplete();
  void enterFrame();

  Stage& stage_;
  std::unique_ptr<Host> host_;
  Ref<MovieLoader> myLoader_;
  std::unique_ptr<EventButton> upEventButton_, downEventButton_;
  Registrations registrations_;
};

}  // namespace mw::host
