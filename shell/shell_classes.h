#pragma once
namespace mw {

// Links the shell's screens and the main timeline to their pack symbols.
void register_shell_classes();

}  // namespace mw
