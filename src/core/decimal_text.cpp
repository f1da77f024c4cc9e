// Shortest round-trip formatting through std::to_chars.
#include "core/decimal_text.hpp"

#include <array>
#include <charconv>

namespace lh {

std::string decimalText(float value) {
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace lh
