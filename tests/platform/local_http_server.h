#pragma once
// A small HTTP server for tests: 127.0.0.1 on an ephemeral port, its own thread, one
// connection at a time (dozens may wait), every connection closed after one answer. Routes:
//   /ok            200 "hello"
//   /missing       404            /broken   500
//   /slow          answers nothing until the client hangs up
//   /body/N        200 with N bytes and a Content-Length
//   /stream/N      200 with N bytes, ended by closing the connection (no length)
//   /cut           Content-Length 1000, then 10 bytes and a close
//   /loop          302 to itself  /moved    302 to /ok     /to-file  302 to file:///etc/passwd
//   /drip          Content-Length 1000, then one byte every 50 ms until the client hangs up
//   /long-header/N 200 "hello" with one header line of N bytes
//   /many-headers/N 200 "hello" with N header lines of 1000 bytes each
// and any path given a document with serve().
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace mw::test {

class LocalHttpServer {
 public:
  LocalHttpServer();
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // Answers `path` with 200 and `body` from now on.
  void serve(const std::string& path, std::string body);
  // "http://127.0.0.1:<port><path>"
  std::string url(std::string_view path) const;
  // How many requests for `path` have arrived.
  int hits(const std::string& path) const;
  // Waits (at most a few seconds) until `path` has been requested; false if it never was.
  bool wait_for_hit(const std::string& path) const;

 private:
  void serve();
  void answer(int client);
  // Waits until `fd` is readable; false when the server stops or, waiting for a client,
  // nothing comes for long. A test may take long before its first request: the listener
  // waits until the server stops.
  bool wait_readable(int fd) const;
  void record(const std::string& path);

  int listener_ = -1;
  int stop_pipe_[2] = {-1, -1};
  int port_ = 0;
  mutable std::mutex mutex_;
  mutable std::condition_variable hit_;
  std::map<std::string, int, std::less<>> hits_;
  std::map<std::string, std::string, std::less<>> documents_;
  std::thread thread_;
};

}  // namespace mw::test
