#pragma once
// HTTP GET of text documents. A request ends in exactly one call of its `done` function,
// and that call always runs on the main thread: results are posted to mw::main_queue(),
// so the frame loop hands them to the game between frames.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace mw {

struct HttpResult {
  bool ok = false;     // a 2xx answer whose whole body arrived within the limits
  long status = 0;     // the last HTTP status received; 0 when no answer came
  std::string body;    // the document when ok, empty otherwise
  std::string error;   // why the request failed, empty when ok
};

class HttpClient {
 public:
  using Done = std::function<void(HttpResult)>;

  virtual ~HttpClient() = default;

  // Starts a GET of `url`. `done` never runs inside this call.
  virtual void get(std::string url, Done done) = 0;

 protected:
  // Queues `done(result)` on the main queue; every result of every client goes through here.
  static void deliver(Done done, HttpResult result);
  static HttpResult failure(std::string error, long status = 0);
};

struct HttpLimits {
  std::chrono::milliseconds timeout{10'000};  // whole request, redirects included
  std::size_t max_body_bytes = 1024 * 1024;   // a longer body fails the request
  int max_redirects = 5;
};

}  // namespace mw
