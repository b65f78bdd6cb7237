/*
 * Converts loosely typed JSON values into text, flags and 32-bit integers, with a fixed fallback
 * where the type does not fit. member() accepts and returns null, and so do the readers accept it,
 * so lookups can be nested without checks in between.
 */
#include "host/config_values.h"

#include <cmath>
#include <limits>

namespace mw::host {

namespace {
constexpr std::int64_t int32_max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t int32_min = std::numeric_limits<std::int32_t>::min();

// Converting NaN or an out-of-range double to an integer is undefined in C++, so those cases are
// settled before the cast. The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
std::int32_t saturate(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(int32_max)) return static_cast<std::int32_t>(int32_max);
  if (v <= static_cast<double>(int32_min)) return static_cast<std::int32_t>(int32_min);
  return static_cast<std::int32_t>(v);
}

// Whole numbers without a fraction (50.0 -> "50"), others in their shortest exact form.
std::string number_text(const nlohmann::json& number) {
  const double v = number.get<double>();
  // The bound keeps the value well inside long long and in the range where a double holds whole
  // numbers exactly.
  if (v == std::trunc(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  return number.dump();
}
}  // namespace

const nlohmann::json* member(const nlohmann::json* object, std::string_view key) {
  if (!object || !object->is_object()) return nullptr;
  auto it = object->find(key);
  return it == object->end() ? nullptr : &*it;
}

std::string config_text(const nlohmann::json* value) {
  if (!value) return {};
  if (value->is_string()) return value->get<std::string>();
  if (value->is_number_integer()) {
    // Unsigned values are read as such because the largest do not fit in int64.
    return value->is_number_unsigned() ? std::to_string(value->get<std::uint64_t>())
                                       : std::to_string(value->get<std::int64_t>());
  }
  if (value->is_number_float()) return number_text(*value);
  return {};
}

bool config_flag(const nlohmann::json* value) { return value && value->is_string() && value->get<std::string>() == "true"; }

std::int32_t leading_integer(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::int64_t magnitude = 0;
  bool any = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    any = true;
    // Accumulation stops once the magnitude passes 2147483648, so a long run of digits cannot
    // overflow int64. For "99999999999" it stops at 9999999999, which is then clamped to
    // 2147483647.
    if (magnitude <= int32_max + 1) magnitude = magnitude * 10 + (text[i] - '0');
  }
  if (!any) return 0;
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > int32_max) return static_cast<std::int32_t>(int32_max);
  if (value < int32_min) return static_cast<std::int32_t>(int32_min);
  return static_cast<std::int32_t>(value);
}

std::int32_t config_int(const nlohmann::json* value) {
  // Numbers skip the text route, where 1e20 would be written as "1e+20" and read as 1.
  if (value && value->is_number()) return saturate(value->get<double>());
  return leading_integer(config_text(value));
}

}  // namespace mw::host
