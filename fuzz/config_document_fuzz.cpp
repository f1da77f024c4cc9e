// Fuzzes the reader of the ad configuration document, the one piece of the game a server controls.
#include <cstddef>
#include <cstdint>

#include "ads/ad_info.hpp"
#include "fuzz_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body = lh::fuzz::asText(data, size);
  lh::Log log;
  const lh::JsonReadResult<lh::AdInfo> result = lh::AdInfo::reader().read(body, log);
  lh::fuzz::require((result.outcome == lh::JsonReadOutcome::NoRecord) == body.empty(),
                    "only an empty body gives no record");
  lh::fuzz::require((result.outcome == lh::JsonReadOutcome::Failed) == !result.error.empty(),
                    "a failure, and only a failure, says why");
  return 0;
}
