#pragma once
// A store as one JSON object, key -> number (`mewrance dump-store NAME`, tests).
// Whole numbers print as JSON integers ("level_1": 1), other values in shortest exact form.
// JSON has no NaN or infinities: those print as the strings "NaN", "Infinity" and "-Infinity".
#include <nlohmann/json.hpp>

#include "platform/services/store.h"

namespace mw {
nlohmann::json store_to_json(const Store& store);
nlohmann::json store_to_json(const Store::Data& data);
}  // namespace mw
