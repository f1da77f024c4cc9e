// Fuzzes the profile reader of the simulated ad networks on JSON as the settings reader hands it over.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "fuzz_check.hpp"
#include "platform/ads/sim/sim_ad_profile.hpp"
#include "platform/base/json_parse.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const lh::JsonParseResult parsed = lh::parseJsonDocument(lh::fuzz::asText(data, size));
  if (!parsed.error.empty()) return 0;
  try {
    const auto profiles = lh::parseSimAdProfiles(parsed.value);
    lh::fuzz::require(profiles.size() == lh::kAdNetworks.size(), "every network has a profile");
  } catch (const std::runtime_error& e) {
    lh::fuzz::require(std::string_view(e.what()).starts_with("ad profile"),
                      "an error says it is a profile's");
  }
  return 0;
}
