#pragma once
// Reading values of the remote config document, which comes from the network and is treated
// as hostile: every reader checks the type and never throws. Numbers read as their text, the
// flags are the text "true" (a JSON true is not), counts and sizes are the leading integer of
// the text, saturated to the 32-bit range.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace mw::host {

// The member `key` of `object`, or nullptr when `object` is not an object or lacks the key.
const nlohmann::json* member(const nlohmann::json* object, std::string_view key);

// A string as it is, a number as its text (integers without a fraction: 50.0 -> "50");
// anything else, or no value, reads as "".
std::string config_text(const nlohmann::json* value);
// Whether the value is the text "true".
bool config_flag(const nlohmann::json* value);
// The leading decimal integer of the value's text (leading spaces and one sign allowed),
// saturated to int32; 0 when there is none.
std::int32_t config_int(const nlohmann::json* value);
std::int32_t leading_integer(std::string_view text);

}  // namespace mw::host
