// libcurl, opened on the first transfer over http or https instead of linked into the program.
#pragma once

#include <curl/curl.h>

#include <string>

namespace lh {

/// The libcurl calls the client makes. Linked, libcurl and the thirty libraries it brings (TLS,
/// Kerberos, LDAP, SSH...) took a third of a headless start and a third of its resident memory, in
/// runs whose configuration is a file that never needs them.
struct CurlLibrary {
  decltype(&curl_easy_init) easyInit;
  decltype(&curl_easy_setopt) easySetopt;
  decltype(&curl_easy_getinfo) easyGetinfo;
  decltype(&curl_easy_cleanup) easyCleanup;
  decltype(&curl_easy_strerror) easyStrerror;
  decltype(&curl_multi_init) multiInit;
  decltype(&curl_multi_add_handle) multiAddHandle;
  decltype(&curl_multi_remove_handle) multiRemoveHandle;
  decltype(&curl_multi_perform) multiPerform;
  decltype(&curl_multi_info_read) multiInfoRead;
  decltype(&curl_multi_strerror) multiStrerror;
  decltype(&curl_multi_cleanup) multiCleanup;
};

/// libcurl, opened and initialised once for the process on first use (the loader and curl's global
/// state are the process's anyway); nullptr when it cannot be, with the reason in `why`.
const CurlLibrary* curlLibrary(std::string& why);

}  // namespace lh
