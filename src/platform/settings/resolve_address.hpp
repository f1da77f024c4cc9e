// Turns the relative file addresses that settings may hold into absolute ones.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace lh {

/// Accepted file forms, after "file:" and an optional "//": a path starting with '/' is absolute
/// ("file:///srv/a.json", "file:/srv/a.json"); any other path is relative to `assetsDir`
/// ("file:adconfig.json", "file://conf/a.json"). A file address comes back as "file:///abs/path", with
/// the folder part percent-encoded where needed. Every other text (http, https, empty, ...) comes back
/// unchanged; what the request does with it is the HTTP client's business.
std::string resolveAddress(std::string_view link, const std::filesystem::path& assetsDir);

}  // namespace lh
