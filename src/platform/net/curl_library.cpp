// Opens libcurl by its soname and looks up each call once; kept open for the rest of the process.
#include "platform/net/curl_library.hpp"

#include <dlfcn.h>

namespace lh {
namespace {

// The soname of libcurl's ABI since 2006.
constexpr const char* kSoname = "libcurl.so.4";

// Leaves `out` null when the symbol is absent and records only the first such name in `missing`,
// so the caller can run all its lookups and test once at the end. `Function` is deduced from the
// variable passed in, which makes the cast follow curl's own declaration.
template <typename Function>
bool find(void* library, const char* name, Function& out, std::string& missing) {
  out = reinterpret_cast<Function>(::dlsym(library, name));
  if (!out && missing.empty()) missing = name;
  return out != nullptr;
}

struct Opened {
  CurlLibrary calls{};
  std::string why;
  bool ok = false;

  Opened() {
    // RTLD_NOW resolves every symbol here, so an unusable library fails at this call instead of in
    // a later transfer.
    void* library = ::dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      // dlerror() may return null; the soname then keeps the reason from being empty.
      const char* error = ::dlerror();
      why = error ? error : kSoname;
      return;
    }
    std::string missing;
    decltype(&curl_global_init) globalInit = nullptr;
    find(library, "curl_global_init", globalInit, missing);
    find(library, "curl_easy_init", calls.easyInit, missing);
    find(library, "curl_easy_setopt", calls.easySetopt, missing);
    find(library, "curl_easy_getinfo", calls.easyGetinfo, missing);
    find(library, "curl_easy_cleanup", calls.easyCleanup, missing);
    find(library, "curl_easy_strerror", calls.easyStrerror, missing);
    find(library, "curl_multi_init", calls.multiInit, missing);
    find(library, "curl_multi_add_handle", calls.multiAddHandle, missing);
    find(library, "curl_multi_remove_handle", calls.multiRemoveHandle, missing);
    find(library, "curl_multi_perform", calls.multiPerform, missing);
    find(library, "curl_multi_info_read", calls.multiInfoRead, missing);
    find(library, "curl_multi_strerror", calls.multiStrerror, missing);
    find(library, "curl_multi_cleanup", calls.multiCleanup, missing);
    if (!missing.empty()) {
      why = std::string(kSoname) + " lacks " + missing;
      return;
    }
    // Must succeed before the other curl calls are handed out, so `ok` is set only after it.
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      why = std::string(kSoname) + " could not initialise";
      return;
    }
    ok = true;
  }
};

}  // namespace

const CurlLibrary* curlLibrary(std::string& why) {
  // Built once, even with concurrent first callers. A failure is kept too: later calls give the
  // same reason without trying again.
  static const Opened opened;
  if (!opened.ok) why = opened.why;
  return opened.ok ? &opened.calls : nullptr;
}

}  // namespace lh
