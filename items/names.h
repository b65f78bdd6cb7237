#pragma once
// Display names of sets and supersets (UTF-8; lengths count characters, not bytes).
// Supersets made with one artifact share one name, so superset names are kept per artifact.
#include <array>
#include <string_view>

#include "items/artifacts.h"
#include "items/outfits.h"

namespace mw::items {

inline constexpr std::string_view default_set_name = "just a cat";

// Outfit 1 first.
extern const std::array<std::string_view, outfit_count> set_names;
// Artifact 1 first.
extern const std::array<std::string_view, artifact_count> superset_names;

// The set name of outfits 1..200, "just a cat" for any other value.
std::string_view got_set_name(double outfit_id);

// The name of superset 1..31, empty for any other value.
std::string_view load_info_set_2(double superset_id);

}  // namespace mw::items
