#include "shell/shell_classes.h"

#include "platform/runtime.h"
#include "shell/intro_comic.h"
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
}

}  // namespace mw
