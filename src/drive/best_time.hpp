// A drive's best time: kept in the stored settings in milliseconds, written as "1:23.4".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lh {

class Prefs;

/// What one delivery did to the drive's record.
struct BestTimeRecord {
  std::int32_t best = 0;  ///< milliseconds: the record after this delivery
  /// No record was kept before (never delivered, or the stored value is no time: 0 or less).
  bool first = false;
  /// This delivery was quicker than the record kept before.
  bool beaten = false;
};

/// Reads the record under `key`, keeps `milliseconds` when it is the first or a quicker one, saves
/// and says what happened. A tie keeps the record as it was.
BestTimeRecord recordBestTime(Prefs& prefs, std::string_view key, std::int32_t milliseconds);

/// Scaled seconds as whole milliseconds, within what the store can hold.
std::int32_t toMilliseconds(double seconds);

/// Minutes, seconds and tenths: 83'440 ms is "1:23.4", 9'960 ms "0:10.0".
std::string lapTimeText(std::int32_t milliseconds);

}  // namespace lh
