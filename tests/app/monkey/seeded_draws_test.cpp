// The monkey's own draws: the first numbers of a seed are pinned, and the edges of the arithmetic (a
// draw that would favour the low results, the whole int range, the ends of [0, 1)) are checked on
// chosen engine numbers.
#include "app/monkey/seeded_draws.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <random>
#include <vector>

#include "app/monkey/ad_outcome_draw.hpp"

namespace lh {
namespace {

// The standard fixes every number std::mt19937_64 gives for a seed, and the draws use nothing else:
// these are the numbers a seed gives with any standard library (libc++'s among them), and a change to
// the draws that would replay other sessions from the same seed shows here.
TEST(SeededDrawsTest, TheFirstDrawsOfASeedAreTheseWithAnyStandardLibrary) {
  std::mt19937_64 random(1);
  std::vector<int> ints;
  for (int i = 0; i < 8; ++i) ints.push_back(drawInt(random, 0, 99));
  for (int i = 0; i < 4; ++i) ints.push_back(drawInt(random, 30, 2400));
  ints.push_back(drawInt(random, INT_MIN, INT_MAX));
  std::vector<bool> chances;
  for (int i = 0; i < 8; ++i) chances.push_back(drawChance(random, 0.5));
  EXPECT_EQ(ints, (std::vector<int>{28, 62, 30, 46, 84, 9, 28, 65, 1344, 2159, 498, 698, -1063707035}));
  EXPECT_EQ(chances, (std::vector<bool>{true, true, true, true, false, true, true, true}));
}

// Hands out the numbers it is given, in order.
struct ChosenNumbers {
  using result_type = std::uint64_t;
  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return UINT64_MAX; }
  std::deque<result_type> numbers;
  int drawn = 0;
  result_type operator()() {
    ++drawn;
    const result_type next = numbers.front();
    numbers.pop_front();
    return next;
  }
};

struct IntCase {
  const char* name;
  int low;
  int high;
  std::deque<std::uint64_t> numbers;
  int expected;
  int drawn;
};

TEST(SeededDrawsTest, AWholeNumberIsDrawnWithoutFavouringTheLowOnesAcrossAnyRange) {
  const IntCase cases[] = {
      // 2^64 leaves 1 over 3: a draw of 0 would make 0 likelier than 1 and 2, so it is drawn again.
      {"a favoured draw is drawn again", 0, 2, {0, 7}, 1, 2},
      {"the first draw past the favoured ones is taken", 0, 2, {1}, 1, 1},
      {"the highest draw", 0, 2, {UINT64_MAX}, 0, 1},
      {"a range of one number", 5, 5, {12345}, 5, 1},
      {"negative bounds", -10, -8, {5}, -8, 1},
      {"the whole int range, low end", INT_MIN, INT_MAX, {0}, INT_MIN, 1},
      {"the whole int range, high end", INT_MIN, INT_MAX, {0xFFFFFFFFu}, INT_MAX, 1},
  };
  for (const IntCase& c : cases) {
    ChosenNumbers random{c.numbers};
    EXPECT_EQ(drawInt(random, c.low, c.high), c.expected) << c.name;
    EXPECT_EQ(random.drawn, c.drawn) << c.name;
  }
}

TEST(SeededDrawsTest, AChanceIsOneDrawBelowItsProbability) {
  ChosenNumbers random{{0, 0, UINT64_MAX, UINT64_MAX, std::uint64_t{1} << 63, std::uint64_t{1} << 63}};
  EXPECT_TRUE(drawChance(random, 1e-300)) << "the lowest draw is 0, below any chance above it";
  EXPECT_FALSE(drawChance(random, 0.0)) << "a chance of 0 never comes";
  EXPECT_TRUE(drawChance(random, 1.0)) << "the highest draw is below 1: a chance of 1 always comes";
  EXPECT_FALSE(drawChance(random, 1.0 - 0x1.0p-53));
  EXPECT_FALSE(drawChance(random, 0.5)) << "the middle draw is 0.5 itself";
  EXPECT_TRUE(drawChance(random, 0.5 + 0x1.0p-53));
}

// Each number goes to one draw, and the order of the draws is the code's: with two draws in one
// expression the compiler chose it, and the browser's build drew the kind where the native one drew
// the fill. A swap of any two draws gives another line here.
TEST(SeededDrawsTest, AnAdOutcomeTakesItsDrawsInOneOrderWhateverTheCompiler) {
  constexpr std::uint64_t yes = 0;          // a chance that comes
  constexpr std::uint64_t no = UINT64_MAX;  // one that does not; as a whole number from 0 to 3: 3
  const struct {
    std::deque<std::uint64_t> numbers;
    const char* line;
  } cases[] = {
      // network, fill or not, then the kind (1: "rewarded")
      {{3, yes, no, 1}, "ad momob rewarded nofill"},
      {{0, yes, yes, 2}, "ad uny appopen fill"},
      // network, a rewarded ad's end (a roll from 0 to 99: 1016 gives 16, 170 gives 70)
      {{1, no, 1016}, "ad max rewarded complete"},
      {{2, no, 170}, "ad odel rewarded skip"},
      {{3, no, 99}, "ad momob rewarded fail"},
  };
  for (const auto& c : cases) {
    ChosenNumbers random{c.numbers};
    EXPECT_EQ(drawAdOutcome(random), c.line);
    EXPECT_TRUE(random.numbers.empty()) << c.line << ": one number a draw";
  }
}

}  // namespace
}  // namespace lh
