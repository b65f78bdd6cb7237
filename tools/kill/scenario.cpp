/*
 * Helpers for scenarios, reading numbers from a store and writing scripts.
 */
#include "tools/kill/scenario.h"

#include <fstream>

namespace mw::kill {

double number_at(const nlohmann::json& store, const std::string& key, double absent) {
  const auto it = store.find(key);
  return it != store.end() && it->is_number() ? it->get<double>() : absent;
}

bool write_script(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::out | std::ios::trunc);
  out << text;
  // Flushing first lets the returned stream state include write errors still held in the buffer.
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace mw::kill
