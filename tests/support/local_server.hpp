// A real HTTP server on 127.0.0.1 in its own thread, for the client's tests.
#pragma once

#include <httplib.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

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

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

/// A 127.0.0.1 port that nothing listens on: bound once, then closed.
int closedPort();

}  // namespace lh::test
