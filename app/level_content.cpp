/*
 * A level counts as playable when the installed library returns a non-null entry.
 */
#include "app/level_content.h"

#include "level/content/level_library.h"

namespace mw {

bool level_has_content(int level) { return content::installed_levels().level(level) != nullptr; }

}  // namespace mw
