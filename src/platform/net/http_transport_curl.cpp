// The libcurl transport: the multi interface, one easy handle per request, no blocking waits.
#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/uri_scheme.hpp"
#include "platform/net/curl_library.hpp"
#include "platform/net/http_client.hpp"
#include "platform/net/http_transport.hpp"

namespace lh {
namespace {

// Sets every option of a request; false when curl refuses one (the address itself, usually).
bool configure(const CurlLibrary& curl, CURL* easy, void* transfer, const std::string& url,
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
         curl.easySetopt(easy, CURLOPT_WRITEDATA, transfer) == CURLE_OK &&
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

struct Transfer {
  std::uint64_t request = 0;
  std::string body;
  bool tooLarge = false;
  std::vector<char> error = std::vector<char>(CURL_ERROR_SIZE, '\0');  // curl's detailed text
};

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (transfer->body.size() + bytes > HttpClient::kMaxBodyBytes) {
    transfer->tooLarge = true;
    return 0;
  }
  transfer->body.append(data, bytes);
  return bytes;
}

class CurlTransport : public HttpTransport {
 public:
  explicit CurlTransport(Log& log) : log_(log) {}

  ~CurlTransport() override {
    for (auto& [easy, transfer] : running_) {
      curl_->multiRemoveHandle(multi_, easy);
      curl_->easyCleanup(easy);
    }
    if (multi_) curl_->multiCleanup(multi_);
  }

  std::string start(std::uint64_t number, const std::string& url,
                    std::chrono::milliseconds timeout) override {
    if (std::string why; !startTransfers(why)) return why;
    CURL* easy = curl_->easyInit();
    if (!easy) return "cannot create a transfer";
    auto transfer = std::make_unique<Transfer>();
    transfer->request = number;
    if (!configure(*curl_, easy, transfer.get(), url, timeout, transfer->error.data(), &appendBody) ||
        curl_->multiAddHandle(multi_, easy) != CURLM_OK) {
      curl_->easyCleanup(easy);
      return "invalid address";
    }
    running_.emplace(easy, std::move(transfer));
    return "";
  }

  std::vector<Result> poll() override {
    std::vector<Result> finished;
    if (running_.empty()) return finished;
    int stillRunning = 0;
    const CURLMcode performed = curl_->multiPerform(multi_, &stillRunning);
    if (performed != CURLM_OK)
      log_.error(std::string("net: transfers stalled: ") + curl_->multiStrerror(performed));
    int queued = 0;
    while (CURLMsg* message = curl_->multiInfoRead(multi_, &queued)) {
      if (message->msg == CURLMSG_DONE)
        finished.push_back(finish(message->easy_handle, message->data.result));
    }
    return finished;
  }

  std::size_t running() const override { return running_.size(); }

 private:
  // libcurl is opened on the first transfer (see curl_library.hpp), and its transfer engine with it.
  bool startTransfers(std::string& why) {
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

  Result finish(CURL* easy, CURLcode code) {
    const auto found = running_.find(easy);
    Transfer& transfer = *found->second;
    Result result;
    result.request = transfer.request;
    curl_->easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
    result.error = transferError(*curl_, easy, code, result.status, transfer.tooLarge, transfer.error.data());
    if (result.error.empty()) result.body = std::move(transfer.body);
    curl_->multiRemoveHandle(multi_, easy);
    curl_->easyCleanup(easy);
    running_.erase(found);
    return result;
  }

  Log& log_;
  const CurlLibrary* curl_ = nullptr;  // opened with the first transfer
  CURLM* multi_ = nullptr;
  std::string engineError_;  // why transfers cannot start, once they could not
  std::map<CURL*, std::unique_ptr<Transfer>> running_;
};

}  // namespace

std::unique_ptr<HttpTransport> makeHttpTransport(Log& log) { return std::make_unique<CurlTransport>(log); }

}  // namespace lh
