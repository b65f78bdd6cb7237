/*
 * Maps ids counted from 1 to array entries; a superset takes the name of its artifact.
 */
#include "items/names.h"

namespace mw::items {

std::string_view got_set_name(double outfit) {
  auto k = outfit_id(outfit);
  return k ? set_names[*k - 1] : default_set_name;
}

std::string_view load_info_set_2(double superset_id) {
  auto row = superset(superset_id);
  return row ? superset_names[row->artifact - 1] : std::string_view{};
}

}  // namespace mw::items
