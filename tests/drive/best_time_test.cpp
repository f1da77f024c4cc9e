// A drive's best time on real stored settings: what a delivery keeps, what it says, how it is written.
#include "drive/best_time.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "core/keys.hpp"
#include "support/script_fixture.hpp"

namespace lh {
namespace {

using BestTime = test::ScriptFixture;

TEST_F(BestTime, ADeliveryKeepsTheQuickerTimeAndSaysWhetherItBeatTheRecord) {
  // A stored value counts as a record only when it is above zero. Otherwise the driven time is
  // kept as a first one, and beaten stays false because there was nothing to beat.
  const struct {
    const char* name;
    std::optional<std::int32_t> stored;  // before the delivery; nullopt: absent
    std::int32_t driven;
    std::int32_t best;
    bool first;
    bool beaten;
  } cases[] = {
      {"first drive", std::nullopt, 61'500, 61'500, true, false},
      {"new best", 61'500, 58'200, 58'200, false, true},
      {"not beaten", 58'200, 70'000, 58'200, false, false},
      {"a tie keeps the record", 58'200, 58'200, 58'200, false, false},
      {"a negative value is no time", -3, 90'000, 90'000, true, false},
      {"nor is zero, or a 0 ms drive would stand for ever", 0, 90'000, 90'000, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one store, so the previous result has to go before a case can start with no
    // record.
    prefs().deleteKey(keys::bestTimeGame);
    if (c.stored) prefs().setInt(keys::bestTimeGame, *c.stored);
    // This is quicker than every driven time in the table, so reading the wrong key would change
    // the expected results.
    prefs().setInt(keys::bestTimeDrive2, 1'000);
    prefs().save();

    const BestTimeRecord r = recordBestTime(prefs(), keys::bestTimeGame, c.driven);
    EXPECT_EQ(r.best, c.best);
    EXPECT_EQ(r.first, c.first);
    EXPECT_EQ(r.beaten, c.beaten);
    EXPECT_EQ(savedOnDisk().at(std::string(keys::bestTimeGame)), c.best) << "kept, and saved at once";
    EXPECT_EQ(prefs().getInt(keys::bestTimeDrive2), 1'000) << "the other drive's record is its own";
  }
}

TEST(LapTime, MinutesSecondsAndTenthsRoundedAsAWhole) {
  // Rounding to tenths comes before the split into minutes and seconds. 59'960 ms is 599.6 tenths,
  // rounded to 600, so it reads 1:00.0 and not 0:60.0. Minutes simply run on past 59.
  const struct {
    std::int32_t ms;
    const char* text;
  } cases[] = {{83'440, "1:23.4"}, {83'460, "1:23.5"}, {9'960, "0:10.0"},      {59'960, "1:00.0"},
               {0, "0:00.0"},      {-5, "0:00.0"},     {3'599'949, "59:59.9"}, {3'600'000, "60:00.0"}};
  for (const auto& c : cases) EXPECT_EQ(lapTimeText(c.ms), c.text) << c.ms;
  // 41.8004 s is 41'800.4 ms, rounded to a whole number.
  EXPECT_EQ(toMilliseconds(41.8004), 41'800);
  EXPECT_EQ(toMilliseconds(-1.0), 0);
  EXPECT_EQ(toMilliseconds(1e12), 2'147'483'647) << "beyond what the store holds: clamped, not wrapped";
}

}  // namespace
}  // namespace lh
