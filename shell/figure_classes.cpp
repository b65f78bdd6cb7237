/*
 * Links pack symbol names to the C++ classes that implement them, all in one call.
 */
#include "shell/figure_classes.h"

#include "platform/runtime.h"
#include "shell/decor.h"
#include "shell/ending_art.h"
#include "shell/ending_to.h"
#include "shell/fps_counter.h"
#include "shell/link_buttons.h"

namespace mw {

// To, FPS and the three buttons pass the same string to their MovieClip constructor, so keep both
// places in step.
void register_shell_figure_classes() {
  runtime::register_class<To>("To");
  runtime::register_class<Art>("Art");
  runtime::register_class<FPS>("FPS");
  runtime::register_class<Ombrel_button>("Ombrel_button");
  runtime::register_class<Face_button>("Face_button");
  runtime::register_class<More_button>("More_button");
  runtime::register_class<Decor_1255>("Decor_1255");
}

}  // namespace mw
