// Best times: the record under its key, and the way the result panel writes times.
#include "drive/best_time.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/store/prefs.hpp"

namespace lh {

BestTimeRecord recordBestTime(Prefs& prefs, std::string_view key, std::int32_t milliseconds) {
  const std::int32_t kept = prefs.getInt(key, 0);
  BestTimeRecord record;
  record.first = kept <= 0;
  record.beaten = !record.first && milliseconds < kept;
  record.best = record.first || record.beaten ? milliseconds : kept;
  if (record.best != kept) {
    prefs.setInt(key, record.best);
    prefs.save();
  }
  return record;
}

std::int32_t toMilliseconds(double seconds) {
  const double ms = std::round(seconds * 1000.0);
  return static_cast<std::int32_t>(
      std::clamp(ms, 0.0, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

std::string lapTimeText(std::int32_t milliseconds) {
  // Rounded to the tenth as a whole, so 59.96 s is "1:00.0", never "0:60.0".
  const std::int64_t tenths = (std::max<std::int64_t>(milliseconds, 0) + 50) / 100;
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld.%lld", static_cast<long long>(tenths / 600),
                static_cast<long long>(tenths % 600 / 10), static_cast<long long>(tenths % 10));
  return text;
}

}  // namespace lh
