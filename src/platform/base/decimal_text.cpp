// Shortest round-trip float text from the C library's correctly rounded printf and strtof.
#include "platform/base/decimal_text.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace lh {
namespace {

struct Digits {
  std::string digits;  // significant digits, no leading zero
  int exponent = 0;    // of the first digit: value = 0.d1d2... * 10^(exponent + 1)
};

// The fewest significant digits (1 to 9, which always suffice for a float) whose correctly rounded
// decimal reads back as exactly `value` (positive, finite, not zero).
Digits shortestDigits(float value) {
  char buffer[48];
  for (int precision = 0; precision < 9; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*e", precision, static_cast<double>(value));
    if (precision == 8 || std::strtof(buffer, nullptr) == value) break;
  }
  Digits out;
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p != '.') out.digits += *p;
  }
  out.exponent = std::atoi(p + 1);
  // Trailing zeros of the mantissa say nothing ("1.0e+00" has one digit).
  while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
  return out;
}

// A whole number too long for its significant digits is written with its exact digits rather than
// padded with zeros: as many characters, and closer to the value (33584488, not 33584490).
std::string plainForm(float value, const Digits& d) {
  const int count = static_cast<int>(d.digits.size());
  if (d.exponent < 0) return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
  if (d.exponent + 1 == count) return d.digits;
  if (d.exponent + 1 > count) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
    return buffer;
  }
  const auto point = static_cast<std::size_t>(d.exponent + 1);
  return d.digits.substr(0, point) + "." + d.digits.substr(point);
}

std::string exponentForm(const Digits& d) {
  std::string text = d.digits.substr(0, 1);
  if (d.digits.size() > 1) text += "." + d.digits.substr(1);
  const int magnitude = std::abs(d.exponent);
  text += d.exponent < 0 ? "e-" : "e+";
  if (magnitude < 10) text += '0';
  return text + std::to_string(magnitude);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string decimalText(float value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isinf(value)) return sign + "inf";
  if (value == 0.0f) return sign + "0";
  const Digits digits = shortestDigits(std::fabs(value));
  std::string plain = plainForm(std::fabs(value), digits);
  std::string exponent = exponentForm(digits);
  return sign + (exponent.size() < plain.size() ? exponent : plain);
}

bool readDecimal(std::string_view text, double& out) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  std::size_t digits = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) ++digits;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && isDigit(text[i]); ++i) ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  if (i != text.size()) return false;
  // The form is checked above, so strtod reads exactly these characters (and the game sets no locale).
  const std::string copy(text);
  errno = 0;
  const double value = std::strtod(copy.c_str(), nullptr);
  if (errno == ERANGE || !std::isfinite(value)) return false;
  out = value;
  return true;
}

}  // namespace lh
