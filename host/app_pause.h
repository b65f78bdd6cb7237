#pragma once
// The whole app's pause: the app going to the background sends "Stop_Game" on the stage, its
// return "Resume_Game" (the advert manager sends them too, around a full-screen advert). A stop
// keeps the mixer volume in the store "soundMgr", mutes and sets the frame rate 0; a resume sets
// 60 and gives back the kept volume. A stop while already stopped keeps the volume it has, so a
// stop during the game's slow motion (20 or 40 fps) is not taken for one already paused.
#include <vector>

#include "platform/display/handler_key.h"

namespace mw {
class Audio;
class Stage;
class Store;
}  // namespace mw

namespace mw::host {

class AppPause {
 public:
  AppPause(Stage& stage, Audio& audio, Store& soundMgr);
  ~AppPause();
  AppPause(const AppPause&) = delete;
  AppPause& operator=(const AppPause&) = delete;

 private:
  void stop();
  void resume();

  Stage& stage_;
  Audio& audio_;
  Store& store_;
  HandlerKey stop_key_, resume_key_, deactivate_key_, activate_key_;
};

}  // namespace mw::host
