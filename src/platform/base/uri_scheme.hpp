// Address schemes ("https", "market", "file"): the one rule for what a scheme is, and case-free tests.
#pragma once

#include <algorithm>
#include <cctype>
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

}  // namespace lh
