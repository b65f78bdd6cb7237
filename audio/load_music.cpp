#include "audio/load_music.h"

#include <algorithm>
#include <array>

#include "audio/music_state.h"
#include "platform/services/audio.h"
#include "platform/services/services.h"
#include "platform/services/trace.h"

namespace mw {
namespace {
using LoopHandler = void (LoadMusic::*)();

constexpr std::array<LoopHandler, music_track_count> loop_handlers = {
    &LoadMusic::sound_map_again, &LoadMusic::sound_elf_again, &LoadMusic::sound_orc_again,
    &LoadMusic::sound_menu_again, &LoadMusic::sound_nec_again, &LoadMusic::sound_dem_again,
    &LoadMusic::sound_com_again,
};

constexpr int last_fading_track = 4;
constexpr std::array<int, 3> level_tracks = {2, 3, 4};
// The player's volume steps, silent to full in tenths.
constexpr std::array<double, 11> volume_steps = {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1};

void note(const char* op, int track) { trace::emit("music", {{"op", op}, {"track", track}}); }

void set_volume(int channel, double volume) {
  if (Audio* audio = services().audio) audio->set_channel_volume(channel, volume);
}

void go_idle(MusicTrack& track) {
  track.load_zvuk = 1;
  track.can = 0;
  track.hook = {};
}

void stop_track(MusicTrack& track) {
  if (Audio* audio = services().audio) audio->stop(track.can);
  go_idle(track);
}

// The end of a track's pass: its hooked loop handler starts the next one; with none hooked
// the track is idle from now on.
void on_pass_end(int channel) {
  for (MusicTrack& track : music_state().tracks) {
    if (!track.playing() || track.can != channel) continue;
    if (track.hook.hooked()) {
      LoopHook hook = track.hook;  // the copy keeps the player alive while its handler runs
      hook.handler();
    } else {
      go_idle(track);
      note("end", track.id);
    }
    return;
  }
}

// Starts a pass from the beginning at full volume. A mixer that refuses it leaves the track
// idle rather than playing nothing while flagged as playing.
bool start_pass(MusicTrack& track) {
  Audio* audio = services().audio;
  track.can = 0;
  if (audio) {
    // Music owns the audio service's pass notices; claiming them with every pass keeps them
    // coming from whichever backend is installed.
    audio->set_completion_handler(on_pass_end);
    track.can = audio->play(track.sound_class, 0, volume_steps.back());
  }
  track.load_zvuk = track.can != 0 ? 0 : 1;
  return track.playing();
}
}  // namespace

void LoadMusic::hook(MusicTrack& track) {
  LoopHandler handler = loop_handlers[static_cast<std::size_t>(track.id - 1)];
  track.hook = LoopHook{Ref<RefCounted>(this), [this, handler] { (this->*handler)(); }};
}

void LoadMusic::sounds_f(int n) {
  registrations_.remove_frame_handler(this, &LoadMusic::up_go_f);
  for (MusicTrack& track : music_state().tracks) {
    if (track.id == n || !track.playing()) continue;
    stop_track(track);
    note("stop", track.id);
  }
  MusicTrack* track = music_state().track(n);
  if (track == nullptr) return;
  if (track->playing()) {
    hook(*track);
    note("continue", n);
  } else if (start_pass(*track)) {
    hook(*track);
    note("start", n);
  }
}

void LoadMusic::again(int n) {
  MusicTrack& track = *music_state().track(n);
  track.hook = {};
  if (start_pass(track)) {
    hook(track);
    note("loop", n);
  } else {
    go_idle(track);
    note("end", n);
  }
}

void LoadMusic::sound_map_again() { again(1); }
void LoadMusic::sound_elf_again() { again(2); }
void LoadMusic::sound_orc_again() { again(3); }
void LoadMusic::sound_menu_again() { again(4); }
void LoadMusic::sound_nec_again() { again(5); }
void LoadMusic::sound_dem_again() { again(6); }
void LoadMusic::sound_com_again() { again(7); }

void LoadMusic::stop_f() {
  for (MusicTrack& track : music_state().tracks) {
    if (!track.playing() || !track.hook.hooked_by(this)) continue;
    track.hook = {};
    note("unhook", track.id);
  }
}

void LoadMusic::delete_music() {
  for (MusicTrack& track : music_state().tracks) {
    if (!track.playing()) continue;
    stop_track(track);
    note("delete", track.id);
  }
}

void LoadMusic::up_f(int n, int t) {
  MusicTrack* track = n <= last_fading_track ? music_state().track(n) : nullptr;
  if (track == nullptr || !track->playing()) return;
  // Any count of ten or fewer ends the fade at full volume on its first step; below 0 it means
  // the same, and the countdown never has to go below the int range.
  time = std::max(t, 0);
  up_music = n;
  fade_can_ = track->can;
  registrations_.add_frame_handler(this, &LoadMusic::up_go_f);
  set_volume(fade_can_, volume_steps.front());
  note("fade", n);
}

void LoadMusic::up_go_f() {
  const MusicTrack* track = music_state().track(up_music);
  if (track == nullptr || track->can != fade_can_) {
    // The pass it faded was stopped or replaced: the new one keeps its own volume.
    registrations_.remove_frame_handler(this, &LoadMusic::up_go_f);
    return;
  }
  --time;
  if (time <= 10) {
    set_volume(fade_can_, volume_steps.back());
    registrations_.remove_frame_handler(this, &LoadMusic::up_go_f);
  } else if (time <= 100 && time % 10 == 0) {
    set_volume(fade_can_, volume_steps[static_cast<std::size_t>(11 - time / 10)]);
  }
}

void LoadMusic::pause_f() { set_level_volume(volume_steps.front(), "pause"); }
void LoadMusic::play_f() { set_level_volume(volume_steps.back(), "play"); }

void LoadMusic::set_level_volume(double volume, const char* op) {
  for (int n : level_tracks) {
    const MusicTrack& track = *music_state().track(n);
    if (!track.playing()) continue;
    set_volume(track.can, volume);
    note(op, n);
  }
}

}  // namespace mw
