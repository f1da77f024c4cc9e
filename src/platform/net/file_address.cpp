// The path a file: address names, read without libcurl so that a run whose configuration is a file never
// opens it. Only the forms the settings give are read: file:/abs, file:///abs and file://localhost/abs.
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/uri_scheme.hpp"
#include "platform/net/http_client.hpp"

namespace lh {
namespace {

std::optional<int> hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// %XX sequences become their bytes; a '%' without two hex digits stays as it is. A NUL byte cannot be
// part of a path: nothing.
std::optional<std::string> percentDecode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto high = i + 2 < text.size() && text[i] == '%' ? hexDigit(text[i + 1]) : std::nullopt;
    const auto low = high ? hexDigit(text[i + 2]) : std::nullopt;
    if (!low) {
      out += text[i];
      continue;
    }
    const char byte = static_cast<char>(*high * 16 + *low);
    if (byte == '\0') return std::nullopt;
    out += byte;
    i += 2;
  }
  return out;
}

}  // namespace

std::string fileAddressPath(const std::string& url) {
  if (!startsWithNoCase(url, "file:")) return "";
  std::string_view rest = std::string_view(url).substr(5);
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    // Files are read only from this machine.
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return "";
    const std::string host = asciiLower(rest.substr(0, slash));
    if (!host.empty() && host != "localhost" && host != "127.0.0.1") return "";
    rest.remove_prefix(slash);
  }
  if (!rest.starts_with('/')) return "";
  rest = rest.substr(0, rest.find_first_of("?#"));
  return percentDecode(rest).value_or("");
}

}  // namespace lh
