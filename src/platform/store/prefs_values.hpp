// The stored settings' values and pending changes, by case-sensitive key.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace lh {

/// Every stored setting, by case-sensitive key.
using PrefsValues = std::map<std::string, std::int32_t, std::less<>>;
/// Changes waiting for a save: a value to write, or nullopt to delete the key.
using PrefsChanges = std::map<std::string, std::optional<std::int32_t>, std::less<>>;

}  // namespace lh
