// Fuzzes the checks of the settings file: anything but a SettingsError naming the file is a fault.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz_check.hpp"
#include "platform/settings/settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const lh::Settings settings = lh::parseSettings(lh::fuzz::asText(data, size), "/fuzz/settings.json");
    lh::fuzz::require(settings.simulation->is_object(), "the simulation block is an object");
  } catch (const lh::SettingsError& e) {
    lh::fuzz::require(std::string_view(e.what()).starts_with("settings /fuzz/settings.json: "),
                      "an error names the file");
  }
  return 0;
}
