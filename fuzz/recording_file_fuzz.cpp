// Fuzzes the recording reader: a recording it reads writes out and reads back the same; anything else
// is refused with a RecordingError that says where.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/replay/recording.hpp"
#include "fuzz_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const lh::Recording read = lh::parseRecording(lh::fuzz::asText(data, size));
    const lh::Recording again = lh::parseRecording(lh::recordingText(read));
    lh::fuzz::require(again.frames.size() == read.frames.size(), "a recording keeps its frames");
    lh::fuzz::require(again.initialPrefs == read.initialPrefs && again.finalPrefs == read.finalPrefs,
                      "a recording keeps its stored values");
    lh::fuzz::require(again.initialInput == read.initialInput, "a recording keeps its input model");
    lh::fuzz::require(
        again.decisions.size() == read.decisions.size() && again.http.size() == read.http.size(),
        "a recording keeps its decisions and replies");
    lh::fuzz::require(again.log.size() == read.log.size() && again.seed == read.seed,
                      "a recording keeps its log");
  } catch (const lh::RecordingError& e) {
    lh::fuzz::require(std::string_view(e.what()).size() > 0, "an error says what is wrong");
  }
  return 0;
}
