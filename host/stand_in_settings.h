#pragma once
// How the desktop's stand-ins for the advert, video-advert and analytics networks behave: each
// request is answered ready, fails, or is never answered, after a delay on the clock.
#include <optional>
#include <string>
#include <string_view>

namespace mw::host {

enum class StandInAnswer { ready, fail, silent };

// "ready", "fail", "silent"; nullopt for anything else.
std::optional<StandInAnswer> parse_stand_in_answer(std::string_view text);

struct StandInSettings {
  StandInAnswer answer = StandInAnswer::ready;
  double load_ms = 500;     // from a request to its answer
  double show_ms = 3000;    // how long a full-screen advert stays up before it closes
  bool video_supported = true;
};

}  // namespace mw::host
