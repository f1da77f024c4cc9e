// HttpClient: files, refusals and recorded replies here, http and https through the build's transport.
#include "platform/net/http_client.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/base/regular_file.hpp"
#include "platform/base/uri_scheme.hpp"
#include "platform/engine/log_excerpt.hpp"
#include "platform/net/http_transport.hpp"

namespace lh {
// An empty `error` means success. A failure drops the body, including part of a file already
// stored by readFile().
void HttpRequest::finish(std::string error) {
  error_ = std::move(error);
  if (!error_.empty()) body_.clear();
  done_ = true;
}

HttpClient::HttpClient(Log& log) : transport_(makeHttpTransport(log)) {}

// The transport goes first, while the requests are still marked as running. Callers may still hold
// their requests, so each is ended with an error; finish() is used instead of complete() so that
// the observer is not told.
HttpClient::~HttpClient() {
  transport_.reset();
  for (auto& [number, request] : running_) request->finish("cancelled");
  for (auto& [request, reason] : answered_) request->finish("cancelled");
  for (auto& [request, reply] : served_) request->finish("cancelled");
}

std::shared_ptr<HttpRequest> HttpClient::get(std::string url) {
  auto request = std::make_shared<HttpRequest>();
  request->url_ = url;
  request->number_ = nextNumber_++;
  request->startPoll_ = polls_;
  if (recorded_) {
    // The map is ordered, so rbegin() holds the highest recorded number. With replies 0, 1 and 3,
    // request 2 is queued in `served_` and stays there, while request 4 gets the error below.
    if (!recorded_->empty() && request->number_ <= recorded_->rbegin()->first) {
      served_.emplace_back(request, request->number_);
    } else {
      answered_.emplace_back(request, "no recorded reply");
    }
    return request;
  }
  if (startsWithNoCase(url, "file:")) {
    readFile(request, url);
    return request;
  }
  // A refusal is queued like a file's result, so the caller sees it only after the next poll().
  if (std::string refused = transport_->start(request->number_, url, timeout_); !refused.empty()) {
    answered_.emplace_back(request, std::move(refused));
    return request;
  }
  running_.emplace(request->number_, request);
  return request;
}

// Read here rather than by curl, whose file reader opens whatever the path names and waits on a FIFO.
void HttpClient::readFile(const std::shared_ptr<HttpRequest>& request, const std::string& url) {
  const std::string path = fileAddressPath(url);
  if (path.empty()) {
    answered_.emplace_back(request, "invalid address");
    return;
  }
  RegularFileRead read = readRegularFile(path, kMaxBodyBytes);
  // The body is stored now, but `done_` stays false until poll() completes the request.
  request->body_ = std::move(read.text);
  answered_.emplace_back(request,
                         read.error.empty() ? "" : "cannot read " + logExcerpt(path) + ": " + read.error);
}

// Finishes first, so the observer sees the final state, with the body already emptied on an error.
// The poll count is a difference: started at poll 7 and completed in poll 8 gives 1.
void HttpClient::complete(HttpRequest& request, std::string error) {
  request.finish(std::move(error));
  if (observer_)
    observer_({request.number_, request.url_, polls_ - request.startPoll_, request.status_, request.body_,
               request.error_});
}

void HttpClient::poll() {
  // Counted before anything completes, so the first poll after get() yields 1, not 0.
  ++polls_;
  // The list is emptied before the loop, so a get() made by the observer adds to a fresh list and
  // waits for the next poll.
  for (auto& [request, reason] : std::exchange(answered_, {})) complete(*request, std::move(reason));
  std::erase_if(served_, [this](const std::pair<std::shared_ptr<HttpRequest>, std::uint64_t>& waiting) {
    const auto& [request, number] = waiting;
    const auto found = recorded_->find(number);
    if (found == recorded_->end()) return false;
    const HttpExchange& reply = found->second;
    // A reply recorded with 3 polls, for a request started at poll 10, is held back at 11 and 12
    // and finishes at 13.
    if (polls_ - request->startPoll_ < reply.polls) return false;
    request->status_ = reply.status;
    request->body_ = reply.body;
    complete(*request, reply.error);
    return true;
  });
  for (HttpTransport::Result& result : transport_->poll()) {
    const auto found = running_.find(result.request);
    if (found == running_.end()) continue;
    // Taken out of the map before completing, so inFlight() no longer counts it when the observer
    // runs; the local pointer keeps the request alive.
    std::shared_ptr<HttpRequest> request = std::move(found->second);
    running_.erase(found);
    request->status_ = result.status;
    request->body_ = std::move(result.body);
    complete(*request, std::move(result.error));
  }
}

// Zero would mean no time limit at all to curl, so anything below 1 ms is raised to 1.
void HttpClient::setTimeout(std::chrono::milliseconds timeout) {
  timeout_ = std::max(timeout, std::chrono::milliseconds(1));
}

}  // namespace lh
