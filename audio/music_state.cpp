/*
 * Builds the table of tracks and holds the app's one shared copy of it. Ids count from 1 and slots
 * from 0, so track(3) is tracks[2], "orc".
 */
#include "audio/music_state.h"

namespace mw {
namespace {
struct TrackName {
  std::string_view x;
  std::string_view sound_class;
};

constexpr std::array<TrackName, music_track_count> track_names = {{
    {"map", "map_music_zvuk"},
    {"elf", "elf_music_zvuk"},
    {"orc", "orc_music_zvuk"},
    {"menu", "menu_music_zvuk"},
    {"nec", "nec_music_zvuk"},
    {"dem", "dem_music_zvuk"},
    {"com", "com_music_zvuk"},
}};
}  // namespace

MusicState::MusicState() {
  for (int i = 0; i < music_track_count; ++i) {
    MusicTrack& t = tracks[static_cast<std::size_t>(i)];
    t.id = i + 1;
    t.x = track_names[static_cast<std::size_t>(i)].x;
    t.sound_class = track_names[static_cast<std::size_t>(i)].sound_class;
  }
}

MusicTrack* MusicState::track(int n) {
  if (n < 1 || n > music_track_count) return nullptr;
  return &tracks[static_cast<std::size_t>(n - 1)];
}

MusicState& music_state() {
  static MusicState state;
  return state;
}

// Assigns over the existing object, so track pointers taken earlier stay valid but now see idle
// tracks.
void reset_music_state() { music_state() = MusicState(); }

}  // namespace mw
