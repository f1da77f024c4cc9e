// Decimal numbers as text, written and read by the game's own code so that every standard library
// (the browser build's has no floating-point std::to_chars/from_chars) gives the same text.
#pragma once

#include <string>
#include <string_view>

namespace lh {

/// The shortest decimal text that reads back as `value`, in the form std::to_chars gives it: plain or
/// with an exponent, whichever is shorter (plain on a tie). 0.3f gives "0.3", 1.0f gives "1", 1e20f
/// gives "1e+20"; infinities "inf"/"-inf", not-a-number "nan".
std::string decimalText(float value);

/// Reads all of `text` as a decimal number: an optional '-', digits with an optional '.', an optional
/// exponent ("1.5e-3"). No spaces, no '+' in front, no hexadecimal, no "inf" or "nan"; false as well
/// when the value is out of a double's range (over- or underflows). `out` is set only on success.
bool readDecimal(std::string_view text, double& out);

}  // namespace lh
