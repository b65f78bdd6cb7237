#include "shell/store_dump.h"

#include <cmath>
#include <cstdint>

#include "platform/services/num.h"

namespace mw {
namespace {

// Beyond 2^53 not every whole number is a double, so those stay floating point.
constexpr double exact_integer_limit = 9007199254740992.0;

nlohmann::json number_to_json(double v) {
  if (!std::isfinite(v)) return num_to_text(v);
  if (std::trunc(v) == v && std::fabs(v) <= exact_integer_limit)
    return static_cast<std::int64_t>(v);
  return v;
}

}  // namespace

nlohmann::json store_to_json(const Store::Data& data) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, value] : data) out[key] = number_to_json(value);
  return out;
}

nlohmann::json store_to_json(const Store& store) { return store_to_json(store.data()); }

}  // namespace mw
