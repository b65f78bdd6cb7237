#include "audio/zvuk.h"

#include <cmath>

#include "audio/music_state.h"
#include "platform/display/event.h"
#include "platform/display/registrations.h"
#include "platform/services/audio.h"
#include "platform/services/services.h"

namespace mw {
namespace {
constexpr double fade_step = 0.05;

void set_mixer(double volume) {
  if (Audio* audio = services().audio) audio->set_master_volume(volume);
}

// The one fade of the mixer volume, whichever toggle started it; it runs on after its
// toggle's screen has gone.
class ZvukFade : public RefCounted {
 public:
  void start(bool down) {
    music_state().SoundMixer_work = 1;
    registrations_.clear();
    registrations_.add_frame_handler(this, down ? &ZvukFade::zvuk_down_f : &ZvukFade::zvuk_up_f);
  }

  void zvuk_down_f() { step(-fade_step, &ZvukFade::zvuk_down_f); }
  void zvuk_up_f() { step(fade_step, &ZvukFade::zvuk_up_f); }

 private:
  // One frame of the fade: the volume moves by delta, kept to two decimals, and snaps to the
  // end once it is within one step of it.
  void step(double delta, void (ZvukFade::*handler)()) {
    MusicState& state = music_state();
    state.lev_sound = std::round((state.lev_sound + delta) * 100) / 100;
    set_mixer(state.lev_sound);
    bool down = delta < 0;
    if (down ? state.lev_sound > fade_step : state.lev_sound < 1 - fade_step) return;
    state.lev_sound = down ? 0 : 1;
    registrations_.remove_frame_handler(this, handler);
    set_mixer(state.lev_sound);
    state.SoundMixer_work = 0;
  }

  Registrations registrations_;
};

ZvukFade& zvuk_fade() {
  static const Ref<ZvukFade> fade = make<ZvukFade>();
  return *fade;
}

int toggle_frame() { return music_state().zvukReg ? 1 : 2; }
}  // namespace

Zvuk::Zvuk() : MovieClip("Zvuk") {
  registrations_.add_event_listener(*this, event::click, this, &Zvuk::click_f);
  goto_and_stop(toggle_frame());
}

void Zvuk::click_f() {
  MusicState& state = music_state();
  state.zvukReg = !state.zvukReg;
  goto_and_stop(toggle_frame());
  zvuk_fade().start(!state.zvukReg);
}

}  // namespace mw
