#pragma once
// The libcurl backend of HTTP requests.
#include <memory>

#include "platform/services/http.h"

namespace mw {

// libcurl on one worker thread. Only http and https are spoken, also when following
// redirects; a non-2xx status is a failure. Destroying the client stops its transfers
// at once and ends every open request with a "request cancelled" failure; those callbacks
// still run at the next drain, so a callback must not assume its owner outlived the client.
std::unique_ptr<HttpClient> make_curl_http_client(HttpLimits limits = {});

}  // namespace mw
