// An item module reaching up into the shell: the layering check must refuse it.
#include "items/outfits.h"
#include "shell/menu.h"
