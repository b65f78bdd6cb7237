// The libcurl client: one worker thread drives every transfer through a curl multi handle,
// so requests run side by side, and stopping needs no cooperation from a transfer: the
// worker is woken, drops its handles and leaves.
#include <curl/curl.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/curl/http_curl.h"

namespace mw {
namespace {

// How long the worker sleeps when nothing happens; get() and the destructor wake it at once.
constexpr int idle_wait_ms = 1000;
constexpr const char* allowed_protocols = "http,https";
// All header lines of a request, redirects included. curl itself holds one line of up to
// CURL_MAX_HTTP_HEADER before handing it over, so a longer line never reaches the count.
constexpr std::size_t max_header_bytes = 64 * 1024;
static_assert(max_header_bytes <= CURL_MAX_HTTP_HEADER);

bool curl_ready() {
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

struct EasyCleanup {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

struct Request {
  std::string url;
  HttpClient::Done done;
};

// A running request, owned by the worker thread. Its address is handed to curl.
struct Transfer {
  HttpClient::Done done;
  std::size_t max_body_bytes = 0;
  std::string body;
  bool over_cap = false;
  std::size_t header_bytes = 0;
  bool over_header_cap = false;
  bool headers_complete = false;  // the last header line was the blank one ending a block
  char error[CURL_ERROR_SIZE] = {};
  std::unique_ptr<CURL, EasyCleanup> easy;
};

size_t append_body(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (n > transfer.max_body_bytes - transfer.body.size()) {
    transfer.over_cap = true;
    return 0;  // curl ends the transfer with a write error
  }
  transfer.body.append(data, n);
  return n;
}

size_t count_header(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (n > max_header_bytes - transfer.header_bytes) {
    transfer.over_header_cap = true;
    return 0;  // curl ends the transfer with a write error
  }
  transfer.header_bytes += n;
  const std::string_view line(data, n);
  transfer.headers_complete = line == "\r\n" || line == "\n";
  return n;
}

// Whether the transfer ended on too many header bytes: counted here, or a single line longer
// than curl holds, which curl reports as running out of memory while the headers still come
// (the few kilobytes held here cannot exhaust memory).
bool headers_too_large(const Transfer& transfer, CURLcode code) {
  return transfer.over_header_cap || (code == CURLE_OUT_OF_MEMORY && !transfer.headers_complete);
}

CURLcode configure(CURL* easy, Transfer& transfer, const std::string& url, const HttpLimits& limits) {
  // curl reads 0 as "no timeout" and -1 as "follow redirects forever"; neither is wanted.
  const long timeout_ms = static_cast<long>(
      std::clamp<long long>(limits.timeout.count(), 1, std::numeric_limits<long>::max()));
  const long max_redirects = std::max(limits.max_redirects, 0);
  const auto max_body = static_cast<curl_off_t>(std::min(
      limits.max_body_bytes, static_cast<std::size_t>(std::numeric_limits<curl_off_t>::max())));
  curl_write_callback write = &append_body;
  curl_write_callback header = &count_header;

  CURLcode code = CURLE_OK;
  const auto set = [&](CURLoption option, auto value) {
    if (code == CURLE_OK) code = curl_easy_setopt(easy, option, value);
  };
  set(CURLOPT_URL, url.c_str());
  set(CURLOPT_PROTOCOLS_STR, allowed_protocols);
  set(CURLOPT_REDIR_PROTOCOLS_STR, allowed_protocols);
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, max_redirects);
  set(CURLOPT_TIMEOUT_MS, timeout_ms);
  set(CURLOPT_MAXFILESIZE_LARGE, max_body);  // refuses early when the length is announced
  set(CURLOPT_WRITEFUNCTION, write);
  set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
  set(CURLOPT_HEADERFUNCTION, header);
  set(CURLOPT_HEADERDATA, static_cast<void*>(&transfer));
  set(CURLOPT_ERRORBUFFER, transfer.error);
  set(CURLOPT_NOSIGNAL, 1L);
  // Do not wait for a pending name lookup when a transfer is dropped or times out.
  set(CURLOPT_QUICK_EXIT, 1L);
  set(CURLOPT_USERAGENT, "mewrance");
  return code;
}

class CurlHttpClient final : public HttpClient {
 public:
  explicit CurlHttpClient(HttpLimits limits);
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  void get(std::string url, Done done) override;

 private:
  void run();
  void start(Request request);
  void finish_completed();
  void cancel_all();
  HttpResult outcome(Transfer& transfer, CURLcode code) const;

  const HttpLimits limits_;
  CURLM* multi_ = nullptr;
  std::mutex mutex_;
  std::vector<Request> pending_;  // guarded by mutex_
  bool stopping_ = false;         // guarded by mutex_
  std::map<CURL*, std::unique_ptr<Transfer>> active_;  // worker thread only
  std::thread worker_;
};

CurlHttpClient::CurlHttpClient(HttpLimits limits) : limits_(limits) {
  if (curl_ready()) multi_ = curl_multi_init();
  if (multi_) worker_ = std::thread([this] { run(); });
}

CurlHttpClient::~CurlHttpClient() {
  if (!multi_) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  curl_multi_wakeup(multi_);
  worker_.join();
  curl_multi_cleanup(multi_);
}

void CurlHttpClient::get(std::string url, Done done) {
  if (!multi_) return deliver(std::move(done), failure("HTTP is not available"));
  // curl reads the address as a C string; an embedded NUL would silently shorten it.
  if (url.find('\0') != std::string::npos) return deliver(std::move(done), failure("malformed address"));
  {
    std::lock_guard lock(mutex_);
    pending_.push_back({std::move(url), std::move(done)});
  }
  curl_multi_wakeup(multi_);
}

void CurlHttpClient::run() {
  for (;;) {
    std::vector<Request> arrived;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      arrived.swap(pending_);
    }
    for (auto& request : arrived) start(std::move(request));
    int running = 0;
    curl_multi_perform(multi_, &running);
    finish_completed();
    curl_multi_poll(multi_, nullptr, 0, idle_wait_ms, nullptr);
  }
  cancel_all();
}

void CurlHttpClient::start(Request request) {
  auto transfer = std::make_unique<Transfer>();
  transfer->done = std::move(request.done);
  transfer->max_body_bytes = limits_.max_body_bytes;
  transfer->easy.reset(curl_easy_init());
  CURL* easy = transfer->easy.get();
  if (!easy || configure(easy, *transfer, request.url, limits_) != CURLE_OK ||
      curl_multi_add_handle(multi_, easy) != CURLM_OK)
    return deliver(std::move(transfer->done), failure("could not start the request"));
  active_.emplace(easy, std::move(transfer));
}

void CurlHttpClient::finish_completed() {
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    auto found = active_.find(message->easy_handle);
    if (found == active_.end()) continue;
    HttpResult result = outcome(*found->second, message->data.result);
    curl_multi_remove_handle(multi_, found->first);  // invalidates `message`
    deliver(std::move(found->second->done), std::move(result));
    active_.erase(found);
  }
}

void CurlHttpClient::cancel_all() {
  for (auto& [easy, transfer] : active_) {
    curl_multi_remove_handle(multi_, easy);
    deliver(std::move(transfer->done), failure("request cancelled"));
  }
  active_.clear();
  std::lock_guard lock(mutex_);
  for (auto& request : pending_) deliver(std::move(request.done), failure("request cancelled"));
  pending_.clear();
}

HttpResult CurlHttpClient::outcome(Transfer& transfer, CURLcode code) const {
  long status = 0;
  curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &status);
  if (transfer.over_cap || code == CURLE_FILESIZE_EXCEEDED)
    return failure("response body larger than " + std::to_string(limits_.max_body_bytes) + " bytes", status);
  if (headers_too_large(transfer, code))
    return failure("response headers larger than " + std::to_string(max_header_bytes) + " bytes", status);
  if (code != CURLE_OK)
    return failure(transfer.error[0] != '\0' ? transfer.error : curl_easy_strerror(code), status);
  if (status < 200 || status > 299) return failure("HTTP status " + std::to_string(status), status);
  return HttpResult{true, status, std::move(transfer.body), {}};
}

}  // namespace

std::unique_ptr<HttpClient> make_curl_http_client(HttpLimits limits) {
  return std::make_unique<CurlHttpClient>(limits);
}

}  // namespace mw
