// Loopback HTTP server and helpers for tests that talk HTTP.
#include "support/local_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "platform/net/http_client.hpp"

namespace lh::test {

LocalServer::LocalServer(const std::function<void(httplib::Server&)>& routes) {
  // One request per connection: with keep-alive, stop() waits for idle clients to time out.
  server_.set_keep_alive_max_count(1);
  routes(server_);
  // Binding comes before the thread starts, so the port is known, and url() works, as soon as the
  // constructor returns.
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ < 0) throw std::runtime_error("cannot bind a loopback port");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // stop() before the accept loop has started would be missed and the join would hang.
  for (int i = 0; i < 5000 && !server_.is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Reached after about 5 s of waiting (5000 sleeps of 1 ms). The destructor does not run when a
  // constructor throws, and destroying a joinable thread ends the process, so the thread is joined
  // first.
  if (!server_.is_running()) {
    server_.stop();
    thread_.join();
    throw std::runtime_error("the loopback server did not start");
  }
}

// The join waits for running handlers too, so a test must open any Gate they wait at before the
// server goes.
LocalServer::~LocalServer() {
  server_.stop();
  thread_.join();
}

std::string LocalServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// The flag changes under the mutex, so a waiter cannot miss it between its check and its sleep.
// The gate never closes again: later waits return at once.
void Gate::open() {
  {
    std::lock_guard lock(mutex_);
    open_ = true;
  }
  opened_.notify_all();
}

void Gate::wait() {
  std::unique_lock lock(mutex_);
  opened_.wait(lock, [this] { return open_; });
}

bool Gate::waitFor(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  return opened_.wait_for(lock, limit, [this] { return open_; });
}

// The zeroed address leaves the port at 0, which asks the system for a free one; getsockname then
// tells which it chose.
int closedPort() {
  const int socketFd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  if (socketFd < 0 || ::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (socketFd >= 0) ::close(socketFd);
    throw std::runtime_error("cannot reserve a loopback port");
  }
  ::close(socketFd);
  return ntohs(address.sin_port);
}

bool pollUntilDone(HttpClient& client, const HttpRequest& request) {
  // 4000 rounds of 2 ms give the limit of 8 s. The second check skips the sleep when the poll has
  // just finished the request.
  for (int i = 0; i < 4000 && !request.isDone(); ++i) {
    client.poll();
    if (!request.isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return request.isDone();
}

}  // namespace lh::test
