/*
 * Keeps one shared callback, empty until it is set; test it before use, because calling an empty
 * std::function throws.
 */
#include "shell/load_progress.h"

#include <utility>

namespace mw {
namespace {
LoadProgressSource& source_slot() {
  static LoadProgressSource source;
  return source;
}
}  // namespace

void set_load_progress_source(LoadProgressSource source) { source_slot() = std::move(source); }

const LoadProgressSource& load_progress_source() { return source_slot(); }

}  // namespace mw
