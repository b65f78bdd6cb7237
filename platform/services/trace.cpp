/*
 * Builds each event as an insertion-ordered object from shared, unlocked globals, then passes it
 * to the observer before the sink gets its serialized text.
 */
#include "platform/services/trace.h"

namespace mw::trace {
namespace {
Sink g_sink;
Observer g_observer;
long long g_frame = 0;
}  // namespace

void set_sink(Sink sink) { g_sink = std::move(sink); }
void set_observer(Observer observer) { g_observer = std::move(observer); }
bool enabled() { return g_sink || g_observer; }
void set_frame(long long f) { g_frame = f; }
long long frame() { return g_frame; }

void emit(std::string_view kind, nlohmann::json fields) {
  if (!enabled()) return;
  nlohmann::ordered_json line;
  line["f"] = g_frame;
  line["ev"] = kind;
  if (fields.is_object())
    for (auto& [k, v] : fields.items()) line[k] = v;
  if (g_observer) g_observer(line);
  // The replace handler turns invalid UTF-8 into U+FFFD; the default handler would throw.
  if (g_sink) g_sink(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace mw::trace
