#pragma once
// The one request of the remote config at start. It ends in exactly one of three outcomes, on
// the main thread and never inside request(): the document (ok), an input/output error (no
// answer, a non-2xx answer, a timeout, a body over the cap, or no address at all), or a text
// that is not a config document (invalid). Traced as {"ev":"host","op":"config","outcome"}.
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace mw {
class HttpClient;
}

namespace mw::host {

enum class ConfigOutcome { ok, error, invalid };
const char* config_outcome_name(ConfigOutcome outcome);

// `document` is set only with ConfigOutcome::ok.
using ConfigDone = std::function<void(ConfigOutcome, const nlohmann::json* document)>;

// An empty address makes no request and ends in an error on the next turn.
void request_config(HttpClient& http, const std::string& url, ConfigDone done);

}  // namespace mw::host
