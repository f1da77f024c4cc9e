// File addresses relative to the assets folder become absolute file:/// addresses.
#include "platform/settings/resolve_address.hpp"

#include <cctype>

#include "platform/base/uri_scheme.hpp"

namespace lh {
namespace {

constexpr std::string_view kFileScheme = "file:";

// A folder name may hold spaces, '#' or '%', which mean something else inside an address.
std::string percentEncodePath(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0xF];
    }
  }
  return encoded;
}

}  // namespace

std::string resolveAddress(std::string_view link, const std::filesystem::path& assetsDir) {
  if (!startsWithNoCase(link, kFileScheme)) return std::string(link);
  std::string_view path = link.substr(kFileScheme.size());
  if (path.starts_with("//")) path.remove_prefix(2);
  if (path.starts_with('/')) return "file://" + std::string(path);

  std::string folder = std::filesystem::absolute(assetsDir.empty() ? std::filesystem::path(".") : assetsDir)
                           .lexically_normal()
                           .generic_string();
  if (!folder.ends_with('/')) folder += '/';
  return "file://" + percentEncodePath(folder) + std::string(path);
}

}  // namespace lh
