#pragma once
// The headless HTTP client: answers from canned responses keyed by exact address, and
// fails every other address. Answers arrive through the main queue like real ones.
#include <map>
#include <string>

#include "platform/services/http.h"

namespace mw {

class NullHttpClient final : public HttpClient {
 public:
  // Every later GET of exactly `url` is answered with `result`.
  void set_response(std::string url, HttpResult result);

  void get(std::string url, Done done) override;

 private:
  std::map<std::string, HttpResult, std::less<>> responses_;
};

}  // namespace mw
