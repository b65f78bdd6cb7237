#pragma once
// Whether a level has content to be played: the hook through which the command line learns it
// from the level files the app installed (level/content/level_library.h).
namespace mw {
bool level_has_content(int level);
}  // namespace mw
