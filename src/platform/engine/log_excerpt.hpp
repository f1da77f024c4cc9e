// Outside text (links, paths, messages from the network or a file) as it may appear in a log line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lh {

/// Outside text longer than this many bytes is cut in log lines.
inline constexpr std::size_t kLogExcerptBytes = 120;

/// `text` fit for one log line: control characters become '?', so it cannot start a line of its own,
/// and past `maxBytes` it is cut at a character boundary and its full length follows:
/// "https://example.com/aaaa... (1048576 bytes)".
inline std::string logExcerpt(std::string_view text, std::size_t maxBytes = kLogExcerptBytes) {
  std::size_t keep = text.size();
  if (keep > maxBytes) {
    keep = maxBytes;
    // Never end inside a UTF-8 sequence: back off over continuation bytes.
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
  }
  std::string out(text.substr(0, keep));
  for (char& c : out) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) c = '?';
  }
  if (keep < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace lh
