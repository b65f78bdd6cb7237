#pragma once
// The frame labels of the game movie's main timeline, and its frames with scripts. Each label
// but the rebuild stop and "NEA" carries one screen; screens, the door and the asset check name
// the labels only through these constants.
#include <array>
#include <string_view>

namespace mw {

namespace screen_label {
inline constexpr std::string_view menu = "mem";
inline constexpr std::string_view comics = "comics_frame";    // first intro comic
inline constexpr std::string_view comics2 = "comics2_frame";  // second intro comic
inline constexpr std::string_view map = "map_frame";          // world map
inline constexpr std::string_view wardrobe = "fit_frame";
inline constexpr std::string_view gym = "gym_frame";
inline constexpr std::string_view level = "loc1";             // level screen
inline constexpr std::string_view end_pause = "to_frame";     // the pause after the final boss
inline constexpr std::string_view end_picture = "art_frame";  // the squad's end picture
// No screen: visited for one jump on the way to a label that must be built anew.
inline constexpr std::string_view rebuild = "again";
// No screen class; reached only from the frame main_frame::to_nea.
inline constexpr std::string_view nea = "NEA";

inline constexpr std::array<std::string_view, 11> all = {
    menu, comics, comics2, map, wardrobe, gym, level, end_pause, end_picture, rebuild, nea};
}  // namespace screen_label

namespace main_frame {
inline constexpr int preloader = 1;         // the first frame's script stops the timeline here
inline constexpr int developer_splash = 3;  // waits for the splash clip's end, then the menu
inline constexpr int to_menu = 88;          // jumps to the menu
inline constexpr int to_nea = 96;           // jumps to "NEA"
}  // namespace main_frame

}  // namespace mw
