/*
 * Registers the shell's classes with the runtime in one call, each under a string equal to its C++
 * class name. The string is what ties a class to its symbol, so renaming the class must leave the
 * string alone unless the symbol changes too. Map is not in this list; register_map_classes adds
 * it.
 */
#include "shell/shell_classes.h"

#include "audio/zvuk.h"
#include "platform/display/runtime.h"
#include "shell/decor.h"
#include "shell/ending_art.h"
#include "shell/ending_to.h"
#include "shell/fps_counter.h"
#include "shell/intro_comic.h"
#include "shell/link_buttons.h"
#include "shell/main_timeline.h"
#include "shell/menu.h"
#include "shell/preloader.h"
#include "shell/splash.h"

namespace mw {

void register_shell_classes() {
  runtime::register_class<Main>("Main");
  runtime::register_class<Preloader>("Preloader");
  runtime::register_class<Splash>("Splash");
  runtime::register_class<Comics>("Comics");
  runtime::register_class<Comics2>("Comics2");
  runtime::register_class<Menu>("Menu");
  runtime::register_class<To>("To");
  runtime::register_class<Art>("Art");
  runtime::register_class<FPS>("FPS");
  runtime::register_class<Ombrel_button>("Ombrel_button");
  runtime::register_class<Face_button>("Face_button");
  runtime::register_class<More_button>("More_button");
  runtime::register_class<Decor_1255>("Decor_1255");
  runtime::register_class<Zvuk>("Zvuk");
}

}  // namespace mw
