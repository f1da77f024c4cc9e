// GET requests: http and https (libcurl natively, the browser's fetch in the page), polled once per
// frame, and local files.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/async_operation.hpp"
#include "platform/engine/log.hpp"

namespace lh {

class HttpTransport;

/// One GET request. Finished once `isDone()`; then either `ok()` with the body, or an error text.
class HttpRequest : public AsyncOperation {
 public:
  bool isDone() const override { return done_; }
  /// True when finished without an error (a status below 400, or a file that was read).
  bool ok() const { return done_ && error_.empty(); }
  /// Why the request failed ("HTTP 404", "response too large", "more than 5 redirects", "redirect refused:
  /// only http and https are followed, not file:", "cancelled", curl's text such as "Operation timed out
  /// after 10000 milliseconds with 0 bytes received", or for a file address the path tried and what is
  /// wrong: "cannot read /srv/a.json: no such file"); empty otherwise.
  /// A few hundred bytes at most, fit for a log line: a long path is cut.
  const std::string& error() const { return error_; }
  /// The response body, complete once `ok()`; empty after a failure.
  const std::string& body() const { return body_; }
  /// The HTTP status code; 0 before a response and for file addresses.
  long status() const { return status_; }

 private:
  friend class HttpClient;
  void finish(std::string error);

  std::string url_;
  std::uint64_t number_ = 0;
  std::uint64_t startPoll_ = 0;
  bool done_ = false;
  long status_ = 0;
  std::string error_;
  std::string body_;
};

/// The decoded path of a file address ("file:/a/b%20c" -> "/a/b c"), or empty when it is malformed,
/// names a host or is relative.
std::string fileAddressPath(const std::string& url);

/// One finished request as a recording keeps it.
struct HttpExchange {
  /// Requests are numbered from 0 in the order get() was called.
  std::uint64_t request = 0;
  std::string url;
  /// Polls from get() to the one that finished it: 1 for the first poll after get().
  std::uint64_t polls = 1;
  long status = 0;
  std::string body;
  /// Empty for a success.
  std::string error;
};

/// Runs GET requests without blocking and without threads of its own: `poll()` moves every request on.
/// Main thread only. Every transfer has a total time limit; destroying the client cancels the unfinished
/// ones.
class HttpClient {
 public:
  /// Bodies larger than this (bytes, 1 MiB) are aborted with "response too large"; larger files are refused.
  static constexpr std::size_t kMaxBodyBytes = 1024 * 1024;
  /// Redirects followed before giving up; only to http and https.
  static constexpr long kMaxRedirects = 5;
  /// How long a transfer may take in all, connecting, redirects and body included, before it fails with
  /// curl's "Operation timed out ...": long enough for a slow mobile link to fetch a small document.
  static constexpr std::chrono::milliseconds kDefaultTimeout{10000};

  explicit HttpClient(Log& log);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// Starts a GET of `url` (http://, https:// or file:// with an absolute path). Never finishes inside
  /// this call, even for a malformed address: the result, success or error, appears in a later `poll()`.
  /// A file address is read at once, and only when it names a regular file: a FIFO, device or folder is
  /// refused unopened, so no frame ever waits on one.
  std::shared_ptr<HttpRequest> get(std::string url);

  /// Once per frame: moves transfers on without waiting and finishes the requests that are complete.
  void poll();

  /// The total time limit of transfers started from now on (kDefaultTimeout until changed); at least 1 ms.
  void setTimeout(std::chrono::milliseconds timeout);

  /// Requests started and not yet finished.
  std::size_t inFlight() const { return running_.size() + answered_.size() + served_.size(); }

  /// Told of every request as it finishes (not of those cancelled by the client's destruction).
  void setObserver(std::function<void(const HttpExchange&)> observer) { observer_ = std::move(observer); }
  /// Replays instead of transferring: the request numbered n gets `replies[n]` (whatever its address),
  /// finished after the polls it took then. A number the replies lack below their last one had not
  /// finished when they were recorded and never finishes; one beyond them fails with "no recorded reply".
  void serveRecorded(std::map<std::uint64_t, HttpExchange> replies) { recorded_ = std::move(replies); }

 private:
  void readFile(const std::shared_ptr<HttpRequest>& request, const std::string& url);
  void complete(HttpRequest& request, std::string error);

  std::chrono::milliseconds timeout_ = kDefaultTimeout;
  std::unique_ptr<HttpTransport> transport_;
  // Transfers under way, by request number.
  std::map<std::uint64_t, std::shared_ptr<HttpRequest>> running_;
  // Requests answered without a transfer (refused addresses, files read) and their error, empty for a
  // success; they finish at the next poll, never inside get().
  std::vector<std::pair<std::shared_ptr<HttpRequest>, std::string>> answered_;
  std::function<void(const HttpExchange&)> observer_;
  std::optional<std::map<std::uint64_t, HttpExchange>> recorded_;
  // Requests waiting for their recorded reply's poll, with the reply's number.
  std::vector<std::pair<std::shared_ptr<HttpRequest>, std::uint64_t>> served_;
  std::uint64_t polls_ = 0;
  std::uint64_t nextNumber_ = 0;
};

}  // namespace lh
