/*
 * Looks an address up in a map of preset results and passes the match, or a failure, to deliver().
 */
#include "platform/null/http_null.h"

#include <utility>

namespace mw {

void NullHttpClient::set_response(std::string url, HttpResult result) {
  // A second result for one address replaces the first.
  responses_.insert_or_assign(std::move(url), std::move(result));
}

void NullHttpClient::get(std::string url, Done done) {
  auto found = responses_.find(url);
  if (found == responses_.end())
    deliver(std::move(done), failure("no response configured for " + url));
  else
    deliver(std::move(done), found->second);
}

}  // namespace mw
