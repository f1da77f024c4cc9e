// Address schemes and links: what a scheme is, which links the game may open, case-free tests.
#pragma once

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

namespace lh {

/// A letter, then letters, digits, '+', '-' or '.'.
inline bool isUriScheme(std::string_view s) {
  if (s.empty() || !std::isalpha(static_cast<unsigned char>(s.front()))) return false;
  return std::all_of(s.begin(), s.end(),
                     [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; });
}

/// ASCII lower case; schemes compare without regard to case.
inline std::string asciiLower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

/// Whether `text` starts with `prefix` (given in lower case), ignoring ASCII case.
inline bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && asciiLower(text.substr(0, prefix.size())) == prefix;
}

/// Why `scheme` cannot be the scheme of store links ("market"), or nothing when it can. A store link is
/// handed to the system opener, so schemes that run code or read local files are never allowed.
inline std::optional<std::string_view> storeSchemeRefusal(std::string_view scheme) {
  if (!isUriScheme(scheme)) return "not a letter then letters, digits, + - .";
  const std::string lower = asciiLower(scheme);
  for (std::string_view unsafe : {"javascript", "vbscript", "data", "file"}) {
    if (lower == unsafe) return "a scheme that runs code or reads files";
  }
  return std::nullopt;
}

/// Why `url` may not be opened in the browser or store, or nothing when it may: http and https links
/// with a host, and links of `storeScheme` (lower case) with something after the scheme. A link that
/// passes starts with a letter, so an opener can never take it for an option.
inline std::optional<std::string_view> linkRefusal(std::string_view url, std::string_view storeScheme) {
  if (url.empty()) return "empty link";
  if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; })) {
    return "whitespace or control character";
  }
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || !isUriScheme(url.substr(0, colon))) return "no scheme";
  const std::string scheme = asciiLower(url.substr(0, colon));
  const std::string_view rest = url.substr(colon + 1);
  if (scheme == "http" || scheme == "https") {
    if (!rest.starts_with("//") || rest.size() == 2 || std::string_view("/?#").find(rest[2]) != rest.npos) {
      return "no host";
    }
    return std::nullopt;
  }
  if (scheme == storeScheme) {
    if (rest.empty()) return "nothing after the scheme";
    return std::nullopt;
  }
  return "scheme not allowed";
}

}  // namespace lh
