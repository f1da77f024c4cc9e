// The browser's transport: emscripten's fetch, loaded into memory, finished from the page's event loop
// and handed over at the next poll. Redirects are followed as the browser follows them.
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <map>
#include <utility>

#include "platform/base/uri_scheme.hpp"
#include "platform/net/http_client.hpp"
#include "platform/net/http_transport.hpp"

namespace lh {
namespace {

// Under node there is no XMLHttpRequest for emscripten's fetch to use.
EM_JS(int, hostCanFetch, (), { return typeof XMLHttpRequest != "undefined" ? 1 : 0; });

class FetchTransport : public HttpTransport {
 public:
  ~FetchTransport() override {
    // Closing a transfer under way calls its error handler at once: it must find nothing left to end.
    const auto running = std::exchange(running_, {});
    for (const auto& [fetch, number] : running) emscripten_fetch_close(fetch);
  }

  std::string start(std::uint64_t number, const std::string& url,
                    std::chrono::milliseconds timeout) override {
    if (!startsWithNoCase(url, "http://") && !startsWithNoCase(url, "https://")) return "invalid address";
    if (!hostCanFetch()) return "no fetch in this host";
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(timeout.count());
    attr.userData = this;
    attr.onsuccess = &FetchTransport::onEnd;
    attr.onerror = &FetchTransport::onEnd;
    attr.onprogress = &FetchTransport::onProgress;
    timeoutMs_ = timeout.count();
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    if (!fetch) return "cannot create a transfer";
    running_.emplace(fetch, number);
    return "";
  }

  std::vector<Result> poll() override { return std::exchange(finished_, {}); }

  std::size_t running() const override { return running_.size(); }

 private:
  static void onEnd(emscripten_fetch_t* fetch) {
    static_cast<FetchTransport*>(fetch->userData)->end(fetch, "");
  }

  // A body announced or grown past the limit is cut off at once.
  static void onProgress(emscripten_fetch_t* fetch) {
    const auto limit = static_cast<unsigned long long>(HttpClient::kMaxBodyBytes);
    if (fetch->totalBytes > limit || fetch->dataOffset + fetch->numBytes > limit)
      static_cast<FetchTransport*>(fetch->userData)->end(fetch, "response too large");
  }

  // Also called from inside emscripten_fetch_close (an abort ends as an error at once).
  void end(emscripten_fetch_t* fetch, std::string error) {
    const auto found = running_.find(fetch);
    if (found == running_.end()) return;
    Result result;
    result.request = found->second;
    result.status = fetch->status;
    if (error.empty()) {
      if (fetch->status == 0) {
        // The browser tells a refused connection, a blocked cross-origin answer and a timeout apart to
        // no page.
        error = "no response (unreachable, refused to this page's origin, or over " +
                std::to_string(timeoutMs_) + " ms)";
      } else if (fetch->status >= 400) {
        error = "HTTP " + std::to_string(fetch->status);
      } else if (fetch->numBytes > HttpClient::kMaxBodyBytes) {
        error = "response too large";
      }
    }
    if (error.empty()) result.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    result.error = std::move(error);
    running_.erase(found);
    finished_.push_back(std::move(result));
    emscripten_fetch_close(fetch);
  }

  std::map<emscripten_fetch_t*, std::uint64_t> running_;
  std::vector<Result> finished_;
  long long timeoutMs_ = 0;
};

}  // namespace

std::unique_ptr<HttpTransport> makeHttpTransport(Log&) { return std::make_unique<FetchTransport>(); }

}  // namespace lh
