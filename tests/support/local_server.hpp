// A real HTTP server on 127.0.0.1 in its own thread, and the client-side wait, for tests that talk HTTP.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace lh {
class HttpClient;
class HttpRequest;
}  // namespace lh

namespace lh::test {

class LocalServer {
 public:
  /// `routes` registers the handlers before the server starts listening on a free port.
  explicit LocalServer(const std::function<void(httplib::Server&)>& routes);
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  /// "http://127.0.0.1:<port><path>".
  std::string url(const std::string& path) const;

 private:
  httplib::Server server_;
  int port_ = -1;
  std::thread thread_;
};

/// A door that server handlers wait at until the test opens it.
class Gate {
 public:
  void open();
  void wait();
  /// Waits until the door opens or `limit` has passed; returns whether it opened.
  bool waitFor(std::chrono::milliseconds limit);

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

/// A 127.0.0.1 port that nothing listens on: bound once, then closed.
int closedPort();

/// Polls `client` until `request` is done, for at most about 8 s, so a request that never finishes
/// fails the test instead of hanging it. Returns whether it finished.
bool pollUntilDone(HttpClient& client, const HttpRequest& request);

}  // namespace lh::test
