// Floats written for the debug log as plain decimal text, as short as still reads back the same.
#pragma once

#include <string>

namespace lh {

/// The shortest decimal text that reads back as `value`: 0.3f gives "0.3", 1.0f gives "1".
std::string decimalText(float value);

}  // namespace lh
