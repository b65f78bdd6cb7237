#pragma once
namespace mw {

// Links the end screens, the frame-rate counter, the link buttons and the decor to their pack
// symbols.
void register_shell_figure_classes();

}  // namespace mw
