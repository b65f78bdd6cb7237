/*
 * Wraps a finished request as a main queue task and builds failed results.
 */
#include "platform/services/http.h"

#include <utility>

#include "platform/services/main_queue.h"

namespace mw {

void HttpClient::deliver(Done done, HttpResult result) {
  // mutable lets the task move its stored result into done.
  main_queue().post([done = std::move(done), result = std::move(result)]() mutable {
    if (done) done(std::move(result));
  });
}

HttpResult HttpClient::failure(std::string error, long status) {
  return HttpResult{false, status, {}, std::move(error)};
}

}  // namespace mw
