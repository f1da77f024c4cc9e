// libcurl multi-interface driver behind HttpClient: one easy handle per request, no blocking waits.
#include "platform/net/http_client.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/regular_file.hpp"
#include "platform/base/uri_scheme.hpp"
#include "platform/engine/log_excerpt.hpp"
#include "platform/net/curl_library.hpp"

namespace lh {
namespace {

// Sets every option of a request; false when curl refuses one (the address itself, usually).
bool configure(const CurlLibrary& curl, CURL* easy, HttpRequest* request, const std::string& url,
               std::chrono::milliseconds timeout, char* errorBuffer, curl_write_callback write) {
  return curl.easySetopt(easy, CURLOPT_URL, url.c_str()) == CURLE_OK &&
         curl.easySetopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count())) == CURLE_OK &&
         curl.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
         curl.easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK &&
         curl.easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
         curl.easySetopt(easy, CURLOPT_MAXREDIRS, HttpClient::kMaxRedirects) == CURLE_OK &&
         // Lets curl refuse early when the size is announced; the write callback catches the rest.
         curl.easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(HttpClient::kMaxBodyBytes)) == CURLE_OK &&
         curl.easySetopt(easy, CURLOPT_WRITEFUNCTION, write) == CURLE_OK &&
         curl.easySetopt(easy, CURLOPT_WRITEDATA, request) == CURLE_OK &&
         curl.easySetopt(easy, CURLOPT_ERRORBUFFER, errorBuffer) == CURLE_OK &&
         // Signals would be unsafe next to the game's other threads.
         curl.easySetopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
}

// The scheme of the address a transfer ended at ("file"), or empty; never the rest, which may hold keys.
std::string endScheme(const CurlLibrary& curl, CURL* easy) {
  char* url = nullptr;
  curl.easyGetinfo(easy, CURLINFO_EFFECTIVE_URL, &url);
  const std::string_view address = url ? url : "";
  const std::size_t colon = address.find(':');
  if (colon == std::string_view::npos || colon > 16 || !isUriScheme(address.substr(0, colon))) return "";
  return asciiLower(address.substr(0, colon));
}

// Why a finished transfer failed, or empty when it did not.
std::string transferError(const CurlLibrary& curl, CURL* easy, CURLcode code, long status, bool tooLarge,
                          const char* detail) {
  if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) return "response too large";
  if (code == CURLE_TOO_MANY_REDIRECTS)
    return "more than " + std::to_string(HttpClient::kMaxRedirects) + " redirects";
  long redirects = 0;
  curl.easyGetinfo(easy, CURLINFO_REDIRECT_COUNT, &redirects);
  // curl's own text ("Protocol "file" not supported or disabled") hides that the server asked for it.
  if (code == CURLE_UNSUPPORTED_PROTOCOL && redirects > 0) {
    const std::string scheme = endScheme(curl, easy);
    return "redirect refused: only http and https are followed" +
           (scheme.empty() ? "" : ", not " + scheme + ":");
  }
  if (code != CURLE_OK) return *detail ? detail : curl.easyStrerror(code);
  if (status >= 400) return "HTTP " + std::to_string(status);
  return "";
}

}  // namespace

void HttpRequest::finish(std::string error) {
  error_ = std::move(error);
  if (!error_.empty()) body_.clear();
  done_ = true;
}

HttpClient::HttpClient(Log& log) : log_(log) {}

HttpClient::~HttpClient() {
  for (auto& [easy, request] : running_) {
    curl_->multiRemoveHandle(multi_, easy);
    curl_->easyCleanup(easy);
    request->finish("cancelled");
  }
  for (auto& [request, reason] : answered_) request->finish("cancelled");
  for (auto& [request, reply] : served_) request->finish("cancelled");
  if (multi_) curl_->multiCleanup(multi_);
}

// libcurl is opened on the first transfer (see curl_library.hpp), and its transfer engine with it.
bool HttpClient::startTransfers(std::string& why) {
  if (multi_) return true;
  if (!engineError_.empty()) {
    why = engineError_;
    return false;
  }
  curl_ = curlLibrary(engineError_);
  multi_ = curl_ ? curl_->multiInit() : nullptr;
  if (!multi_) {
    if (engineError_.empty()) engineError_ = "cannot start the transfer engine";
    log_.error("net: " + engineError_ + "; every transfer will fail");
    why = engineError_;
  }
  return multi_ != nullptr;
}

std::shared_ptr<HttpRequest> HttpClient::get(std::string url) {
  auto request = std::make_shared<HttpRequest>();
  request->url_ = url;
  request->number_ = nextNumber_++;
  request->startPoll_ = polls_;
  if (recorded_) {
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
  std::string why;
  if (!startTransfers(why)) {
    answered_.emplace_back(request, why);
    return request;
  }
  request->curlError_.assign(CURL_ERROR_SIZE, '\0');
  CURL* easy = curl_->easyInit();
  if (!easy) {
    answered_.emplace_back(request, "cannot create a transfer");
    return request;
  }
  if (!configure(*curl_, easy, request.get(), url, timeout_, request->curlError_.data(),
                 &HttpClient::appendBody) ||
      curl_->multiAddHandle(multi_, easy) != CURLM_OK) {
    curl_->easyCleanup(easy);
    answered_.emplace_back(request, "invalid address");
    return request;
  }
  running_.emplace(easy, request);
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
  request->body_ = std::move(read.text);
  answered_.emplace_back(request,
                         read.error.empty() ? "" : "cannot read " + logExcerpt(path) + ": " + read.error);
}

void HttpClient::complete(HttpRequest& request, std::string error) {
  request.finish(std::move(error));
  if (observer_)
    observer_({request.number_, request.url_, polls_ - request.startPoll_, request.status_, request.body_,
               request.error_});
}

void HttpClient::poll() {
  ++polls_;
  for (auto& [request, reason] : std::exchange(answered_, {})) complete(*request, std::move(reason));
  std::erase_if(served_, [this](const std::pair<std::shared_ptr<HttpRequest>, std::uint64_t>& waiting) {
    const auto& [request, number] = waiting;
    const auto found = recorded_->find(number);
    if (found == recorded_->end()) return false;
    const HttpExchange& reply = found->second;
    if (polls_ - request->startPoll_ < reply.polls) return false;
    request->status_ = reply.status;
    request->body_ = reply.body;
    complete(*request, reply.error);
    return true;
  });
  if (running_.empty()) return;

  int stillRunning = 0;
  const CURLMcode performed = curl_->multiPerform(multi_, &stillRunning);
  if (performed != CURLM_OK)
    log_.error(std::string("net: transfers stalled: ") + curl_->multiStrerror(performed));

  int queued = 0;
  while (CURLMsg* message = curl_->multiInfoRead(multi_, &queued)) {
    if (message->msg == CURLMSG_DONE) finishTransfer(message->easy_handle, message->data.result);
  }
}

void HttpClient::setTimeout(std::chrono::milliseconds timeout) {
  timeout_ = std::max(timeout, std::chrono::milliseconds(1));
}

void HttpClient::finishTransfer(void* easy, int curlCode) {
  auto found = running_.find(easy);
  if (found == running_.end()) return;
  std::shared_ptr<HttpRequest> request = std::move(found->second);
  running_.erase(found);

  long status = 0;
  curl_->easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  request->status_ = status;
  const std::string error = transferError(*curl_, easy, static_cast<CURLcode>(curlCode), status,
                                          request->tooLarge_, request->curlError_.data());
  curl_->multiRemoveHandle(multi_, easy);
  curl_->easyCleanup(easy);
  complete(*request, error);
  request->curlError_.clear();
  request->curlError_.shrink_to_fit();
}

std::size_t HttpClient::appendBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* request = static_cast<HttpRequest*>(user);
  const std::size_t bytes = size * count;
  if (request->body_.size() + bytes > kMaxBodyBytes) {
    request->tooLarge_ = true;
    return 0;
  }
  request->body_.append(data, bytes);
  return bytes;
}

}  // namespace lh
