// HTTP GET requests (http, https, file) on libcurl's multi interface, advanced by a poll once per frame.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/async_operation.hpp"
#include "platform/engine/log.hpp"

namespace lh {

/// One GET request. Finished once `isDone()`; then either `ok()` with the body, or an error text.
class HttpRequest : public AsyncOperation {
 public:
  bool isDone() const override { return done_; }
  /// True when finished without an error (a status below 400, or a file that was read).
  bool ok() const { return done_ && error_.empty(); }
  /// Why the request failed ("HTTP 404", "response too large", "cancelled", curl's text); empty otherwise.
  const std::string& error() const { return error_; }
  /// The response body, complete once `ok()`; empty after a failure.
  const std::string& body() const { return body_; }
  /// The HTTP status code; 0 before a response and for file addresses.
  long status() const { return status_; }

 private:
  friend class HttpClient;
  void finish(std::string error);

  bool done_ = false;
  bool tooLarge_ = false;
  long status_ = 0;
  std::string error_;
  std::string body_;
  std::vector<char> curlError_;  // curl's detailed error text, filled during the transfer
};

/// Runs GET requests without blocking and without threads of its own: `poll()` moves every request on.
/// Main thread only. Requests have no overall time limit; destroying the client cancels the unfinished ones.
class HttpClient {
 public:
  /// Bodies larger than this (bytes, 1 MiB) are aborted with "response too large".
  static constexpr std::size_t kMaxBodyBytes = 1024 * 1024;
  /// Redirects followed before giving up; only to http and https.
  static constexpr long kMaxRedirects = 5;

  explicit HttpClient(Log& log);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// Starts a GET of `url` (http://, https:// or file://). Never finishes inside this call, even for a
  /// malformed address: the result, success or error, appears in a later `poll()`.
  std::shared_ptr<HttpRequest> get(std::string url);

  /// Once per frame: moves transfers on without waiting and finishes the requests that are complete.
  void poll();

  /// Requests started and not yet finished.
  std::size_t inFlight() const { return running_.size() + refused_.size(); }

 private:
  void finishTransfer(void* easy, int curlCode);
  static std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* request);

  // curl's handle types are plain void typedefs; void* keeps curl's header out of ours.
  Log& log_;
  void* multi_;
  std::map<void*, std::shared_ptr<HttpRequest>> running_;
  // Requests that could not be handed to curl; they fail at the next poll, never inside get().
  std::vector<std::pair<std::shared_ptr<HttpRequest>, std::string>> refused_;
};

}  // namespace lh
