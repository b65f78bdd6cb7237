// A shell module using the catalogue below it: allowed.
#include "items/outfits.h"
