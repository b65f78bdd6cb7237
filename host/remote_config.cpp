/*
 * Fetches the config document and reduces whatever happens to one outcome for the caller.
 * request_config checks the transport result, then the size, then the parse, and leaves at the
 * first failure; each path ends in finish(), which traces the outcome before calling back.
 */
#include "host/remote_config.h"

#include <optional>
#include <string>
#include <utility>

#include "host/config_document.h"
#include "platform/services/http.h"
#include "platform/services/log.h"
#include "platform/services/main_queue.h"
#include "platform/services/trace.h"

namespace mw::host {

namespace {
void finish(const ConfigDone& done, ConfigOutcome outcome, const nlohmann::json* document) {
  trace::emit("host", {{"op", "config"}, {"outcome", config_outcome_name(outcome)}});
  if (done) done(outcome, document);
}
}  // namespace

const char* config_outcome_name(ConfigOutcome outcome) {
  switch (outcome) {
    case ConfigOutcome::ok: return "ok";
    case ConfigOutcome::error: return "error";
    case ConfigOutcome::invalid: return "invalid";
  }
  // Reached only by a value outside the enumerators. With no default case, a compiler can warn
  // when a new enumerator is not handled.
  return "error";
}

void request_config(HttpClient& http, const std::string& url, ConfigDone done) {
  if (url.empty()) {
    // Posting keeps the callback from running inside this call, so the caller can finish its own
    // setup first.
    main_queue().post([done = std::move(done)] { finish(done, ConfigOutcome::error, nullptr); });
    return;
  }
  http.get(url, [done = std::move(done)](HttpResult result) {
    if (!result.ok) {
      log_line("config request failed: " + loggable(result.error));
      finish(done, ConfigOutcome::error, nullptr);
      return;
    }
    // The cap is checked before the body is logged or parsed, so an oversized document costs
    // neither.
    if (result.body.size() > config_max_bytes) {
      log_line("config request failed: the document is over " + std::to_string(config_max_bytes) + " bytes");
      finish(done, ConfigOutcome::error, nullptr);
      return;
    }
    log_line("veltoTag completeHandler: " + loggable(result.body));
    const std::optional<nlohmann::json> document = parse_config_document(result.body);
    if (!document) {
      finish(done, ConfigOutcome::invalid, nullptr);
      return;
    }
    // The pointer refers to a local, so the callback must copy whatever it wants to keep after
    // returning.
    finish(done, ConfigOutcome::ok, &*document);
  });
}

}  // namespace mw::host
