#pragma once
// The remote config document as it arrives from the network: strict JSON, an object at the
// top, bounded in size and nesting. Anything else is not a config document.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string_view>

namespace mw::host {

inline constexpr std::size_t config_max_bytes = 256 * 1024;
inline constexpr int config_max_depth = 64;

// The document, or nullopt when the text is not one (a leading byte-order mark is allowed).
std::optional<nlohmann::json> parse_config_document(std::string_view text);

}  // namespace mw::host
