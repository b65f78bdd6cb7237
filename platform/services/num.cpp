/*
 * Turns doubles into ints and text, settling NaN, infinities and out-of-range values before the
 * general conversion.
 */
#include "platform/services/num.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace mw {

int to_int(double v) {
  if (!std::isfinite(v)) return 0;
  double t = std::trunc(v);
  // Clamping comes before the cast, which is undefined for a value that does not fit an int.
  if (t >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (t <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(t);
}

std::string num_to_text(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  if (v == 0) return "0";  // also folds -0
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  std::string s(buf, res.ptr);
  // Integral values of moderate size print as plain integers, never in exponent form.
  if (std::trunc(v) == v && std::fabs(v) < 1e21) {
    // The shortest form of 100000 is "1e+05"; fixed notation gives "100000".
    auto r2 = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 0);
    return std::string(buf, r2.ptr);
  }
  return s;
}

}  // namespace mw
