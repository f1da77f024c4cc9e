// How an http or https GET travels: on libcurl natively, on the browser's fetch in the page. One of
// the two is built in; HttpClient drives it and handles files, refusals and recorded replies itself.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/log.hpp"

namespace lh {

class HttpTransport {
 public:
  /// A transfer that has ended: its request number, the HTTP status (0 without a response), the body
  /// (empty after a failure) and why it failed, empty for a success.
  struct Result {
    std::uint64_t request = 0;
    long status = 0;
    std::string body;
    std::string error;
  };

  virtual ~HttpTransport() = default;
  /// Starts a GET of `url` for request `number`, limited to `timeout` in all and the client's body
  /// limit; empty when it started, else why not ("invalid address").
  virtual std::string start(std::uint64_t number, const std::string& url,
                            std::chrono::milliseconds timeout) = 0;
  /// Moves transfers on without waiting; the ones that have ended since the last call.
  virtual std::vector<Result> poll() = 0;
  /// Transfers started and not yet returned by poll().
  virtual std::size_t running() const = 0;
};

/// The transport of this build.
std::unique_ptr<HttpTransport> makeHttpTransport(Log& log);

}  // namespace lh
