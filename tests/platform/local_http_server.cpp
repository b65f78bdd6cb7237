/*
 * Runs a loopback HTTP server on a background thread that accepts one client at a time, reads its
 * request, counts the path and sends the answer chosen by that path. A document set by the test
 * wins over the built-in routes. The hit counts and documents are shared with the test's thread
 * under one mutex, and a condition variable announces new hits. Closing the write end of the stop
 * pipe ends the accept loop, because wait_readable polls the read end beside the socket.
 */
#include "tests/platform/local_http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace mw::test {
namespace {

constexpr int idle_limit_ms = 10'000;  // a stuck client cannot hold the server longer
constexpr std::size_t max_request_bytes = 16 * 1024;

void send_all(int fd, std::string_view data) {
  while (!data.empty()) {
    // send may take only a part, hence the loop. Without MSG_NOSIGNAL a client that hung up would
    // raise SIGPIPE, which by default ends the whole test process.
    const ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (sent <= 0) return;  // the client went away; nothing left to do
    data.remove_prefix(static_cast<std::size_t>(sent));
  }
}

// Each extra header brings its own line end; the last "\r\n" here is the blank line that closes
// the headers.
std::string head(int status, std::string_view reason, std::string_view extra_headers) {
  return "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason) +
         "\r\nConnection: close\r\n" + std::string(extra_headers) + "\r\n";
}

std::string with_length(int status, std::string_view reason, std::string_view body) {
  return head(status, reason, "Content-Length: " + std::to_string(body.size()) + "\r\n") + std::string(body);
}

std::string redirect_to(std::string_view location) {
  return head(302, "Found", "Location: " + std::string(location) + "\r\nContent-Length: 0\r\n");
}

// The number after `prefix` in `path`, or -1 when `path` does not have that form.
long size_after(std::string_view path, std::string_view prefix) {
  // At most nine digits are accepted, so the value stays below 1,000,000,000 and fits even a
  // 32-bit long. A bare "/body/" has no number and gives -1.
  if (path.substr(0, prefix.size()) != prefix || path.size() == prefix.size() || path.size() > prefix.size() + 9)
    return -1;
  long n = 0;
  for (char c : path.substr(prefix.size())) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname then reads back into `address`.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 64) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      ::pipe2(stop_pipe_, O_CLOEXEC) != 0) {
    if (listener_ >= 0) ::close(listener_);
    throw std::runtime_error("test HTTP server could not listen on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
  // Started last, since the thread uses the listener and the pipe at once, and a failure above
  // then leaves no thread to join.
  thread_ = std::thread([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer() {
  ::close(stop_pipe_[1]);  // wakes every wait of the server thread
  // The thread still polls the listener and the pipe's read end, so both stay open until it has
  // ended.
  thread_.join();
  ::close(stop_pipe_[0]);
  ::close(listener_);
}

std::string LocalHttpServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

int LocalHttpServer::hits(const std::string& path) const {
  std::lock_guard lock(mutex_);
  // A lookup with find adds no entry for a path never requested; wait_for_hit takes the mere
  // presence of an entry as a hit.
  auto found = hits_.find(path);
  return found == hits_.end() ? 0 : found->second;
}

bool LocalHttpServer::wait_for_hit(const std::string& path) const {
  std::unique_lock lock(mutex_);
  return hit_.wait_for(lock, std::chrono::seconds(10), [&] { return hits_.count(path) > 0; });
}

void LocalHttpServer::serve(const std::string& path, std::string body) {
  std::lock_guard lock(mutex_);
  documents_[path] = std::move(body);
}

void LocalHttpServer::record(const std::string& path) {
  {
    std::lock_guard lock(mutex_);
    ++hits_[path];
  }
  hit_.notify_all();
}

bool LocalHttpServer::wait_readable(int fd) const {
  pollfd fds[2] = {{fd, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
  // The stop pipe wins even when `fd` is ready too. Its closed write end shows as a hang-up, which
  // poll reports without being asked.
  return ::poll(fds, 2, fd == listener_ ? -1 : idle_limit_ms) > 0 && fds[1].revents == 0 && fds[0].revents != 0;
}

void LocalHttpServer::serve() {
  while (wait_readable(listener_)) {
    const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    answer(client);
    ::close(client);
  }
}

void LocalHttpServer::answer(int client) {
  std::string request;
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < max_request_bytes) {
    char buffer[4096];
    if (!wait_readable(client)) return;
    const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
    if (got <= 0) return;
    request.append(buffer, static_cast<std::size_t>(got));
  }
  // "GET <path> HTTP/1.1"
  const auto start = request.find(' ') + 1;
  // In "GET /ok HTTP/1.1" the path starts at 4 and the next space is at 7, so 3 characters are
  // taken.
  const std::string path = request.substr(start, request.find(' ', start) - start);
  // Counted before the answer, so wait_for_hit can return while a "/slow" request is still open.
  record(path);

  {
    std::unique_lock lock(mutex_);
    if (auto it = documents_.find(path); it != documents_.end()) {
      // Copied so that the lock can go before sending; a slow client then does not block the
      // test's own calls.
      const std::string body = it->second;
      lock.unlock();
      return send_all(client, with_length(200, "OK", body));
    }
  }
  if (path == "/drip") {
    send_all(client, head(200, "OK", "Content-Length: 1000\r\n"));
    for (int i = 0; i < 1000; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (::send(client, "x", 1, MSG_NOSIGNAL) != 1) return;
    }
    return;
  }
  if (path == "/ok") return send_all(client, with_length(200, "OK", "hello"));
  if (path == "/broken") return send_all(client, with_length(500, "Internal Server Error", "oops"));
  if (path == "/loop") return send_all(client, redirect_to("/loop"));
  if (path == "/moved") return send_all(client, redirect_to("/ok"));
  if (path == "/to-file") return send_all(client, redirect_to("file:///etc/passwd"));
  if (path == "/cut") return send_all(client, head(200, "OK", "Content-Length: 1000\r\n") + "0123456789");
  if (path == "/slow") {
    char buffer[256];
    while (wait_readable(client) && ::recv(client, buffer, sizeof buffer, 0) > 0) {
    }
    return;
  }
  if (const long n = size_after(path, "/body/"); n >= 0)
    return send_all(client, with_length(200, "OK", std::string(static_cast<std::size_t>(n), 'x')));
  if (const long n = size_after(path, "/long-header/"); n >= 0) {
    // "X-Filler: " and the line end take 12 bytes, so 204800 asks for 204788 filler bytes. The max
    // keeps a small N from turning into a huge unsigned size.
    const std::string line = "X-Filler: " + std::string(static_cast<std::size_t>(std::max(n - 12, 0L)), 'h') + "\r\n";
    return send_all(client, head(200, "OK", line + "Content-Length: 5\r\n") + "hello");
  }
  if (const long n = size_after(path, "/many-headers/"); n >= 0) {
    std::string lines;
    for (long i = 0; i < n; ++i) {
      const std::string name = "X-Filler-" + std::to_string(i) + ": ";
      // "X-Filler-0: " has 12 characters, so 986 filler bytes and the line end make 1000; a longer
      // index gets less filler.
      lines += name + std::string(1000 - name.size() - 2, 'h') + "\r\n";
    }
    return send_all(client, head(200, "OK", lines + "Content-Length: 5\r\n") + "hello");
  }
  if (const long n = size_after(path, "/stream/"); n >= 0)
    return send_all(client, head(200, "OK", "") + std::string(static_cast<std::size_t>(n), 'x'));
  send_all(client, with_length(404, "Not Found", "not here"));
}

}  // namespace mw::test
