#pragma once
// Number helpers shared by every layer: game values are doubles, and every conversion
// to an integer or to text goes through here so that NaN, infinities and huge values
// never reach an index or a save key in an undefined form.
#include <string>

namespace mw {

// Truncates toward zero; NaN and infinities become 0; values beyond the int range clamp.
int to_int(double v);

// Integral values print without a decimal point ("7", "-2"); others in the shortest
// form that reads back to the same double.
std::string num_to_text(double v);

}  // namespace mw
