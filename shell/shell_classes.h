#pragma once
namespace mw {

// Links the main timeline, the shell's screens, buttons, decor and the sound toggle to their
// pack symbols.
void register_shell_classes();

}  // namespace mw
