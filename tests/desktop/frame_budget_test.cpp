// Frame times: nearest-rank percentiles for the report, and the quality choice they drive.
#include <gtest/gtest.h>

#include "desktop/frame_times.hpp"
#include "desktop/quality_governor.hpp"

namespace lh {

// Feeds made-up frame durations to FrameTimes and QualityGovernor and compares the percentiles,
// the report line and the chosen levels with values worked out by hand. A governor takes one
// duration per call of frame, gathers them into windows and may change its level when a window is
// full, so a test is a sequence of windows and their order decides the outcome. The number of
// frames fed has to match the options, or the windows drift out of step with the expectations.
// PrintTo stands outside the unnamed namespace so that GoogleTest can find it by the enum's
// namespace and print level names in failures.
void PrintTo(RenderQuality quality, std::ostream* out) { *out << renderQualityName(quality); }

namespace {

// Options that count every frame from the first, in windows of `windowFrames`.
QualityGovernor::Options countingFromTheStart(int windowFrames, int settleFrames = 0) {
  // The budget keeps its default here, and the tests built on these options need 15 ms to be over
  // it and 13 ms to be within it.
  QualityGovernor::Options options;
  options.warmupFrames = 0;
  options.settleFrames = settleFrames;
  options.windowFrames = windowFrames;
  return options;
}

TEST(FrameTimes, PercentilesAreNearestRankOverEveryFrame) {
  FrameTimes times;
  EXPECT_EQ(times.percentile(0.95), 0.0);
  // Added slowest first, so an answer taken in order of arrival would be wrong. With the values 1
  // to 100 the rank equals the value: 0.95 × 100 is the 95th smallest, 95 ms.
  for (int ms = 100; ms >= 1; --ms) times.add(ms);
  EXPECT_EQ(times.percentile(0.5), 50.0);
  EXPECT_EQ(times.percentile(0.95), 95.0);
  EXPECT_EQ(times.percentile(0.99), 99.0);
  EXPECT_EQ(times.percentile(1.0), 100.0);
  // A fraction of zero would give rank 0, which does not exist, so the lowest rank is 1: the
  // fastest frame.
  EXPECT_EQ(times.percentile(0.0), 1.0);
  EXPECT_EQ(
      frameReport(times, "1280x720, quality high", 118.4),
      "frame report: 100 frames at 1280x720, quality high: p50 50.0 ms, p95 95.0 ms, p99 99.0 ms; peak RSS "
      "118 MB");
  // The real figure depends on the machine, so only a lower bound is checked; it catches a reading
  // of zero or one in too large a unit.
  EXPECT_GT(peakResidentMegabytes(), 1.0);
}

TEST(QualityGovernor, ClimbsOnceWhenThereIsRoomStepsDownWhenAWindowIsSlowAndTakesBackAStepThatBuysNothing) {
  QualityGovernor::Options options;
  options.warmupFrames = 2;
  options.settleFrames = 0;
  options.windowFrames = 10;
  options.budgetMilliseconds = 14.0;
  std::vector<RenderQuality> changes;
  // Ten equal frames fill one window, so its p95 and its mean are both `ms`. The 10 has to equal
  // options.windowFrames. All governors of this test write to the same `changes`, which is why it
  // is cleared between them.
  const auto window = [&](QualityGovernor& governor, double ms) {
    for (int i = 0; i < 10; ++i)
      if (auto q = governor.frame(ms)) changes.push_back(*q);
  };
  QualityGovernor fast(options);
  EXPECT_EQ(fast.quality(), RenderQuality::Medium);
  // A slow warm-up (shaders being built) counts for nothing.
  EXPECT_FALSE(fast.frame(500.0));
  // The second call uses up warmupFrames = 2, so that each window() call below starts on a window
  // boundary.
  EXPECT_FALSE(fast.frame(500.0));
  window(fast, 5.0);
  window(fast, 5.0);
  EXPECT_EQ(changes, (std::vector<RenderQuality>{RenderQuality::High})) << "half the budget free: shadows on";
  // 20 ms is over the 14 ms budget, so high gives way to medium. 16 ms there is faster than 20 but
  // still over budget, so medium gives way to low.
  window(fast, 20.0);
  window(fast, 16.0);
  window(fast, 5.0);
  EXPECT_EQ(changes,
            (std::vector<RenderQuality>{RenderQuality::High, RenderQuality::Medium, RenderQuality::Low}))
      << "a heavier scene later steps it down, and a fast window after never lifts it again";

  changes.clear();
  // Trace of the steps: 12 ms at medium changes nothing, 15 ms leads to low, 14.5 ms at low is
  // hardly better and still over 14, so lowest is tried.
  QualityGovernor stubborn(options);
  // Past the warm-up, so that each call below is one window.
  stubborn.frame(0.0);
  stubborn.frame(0.0);
  window(stubborn, 12.0);
  window(stubborn, 15.0);
  window(stubborn, 14.5);
  EXPECT_DOUBLE_EQ(stubborn.lastWindowP95(), 14.5);
  EXPECT_EQ(changes, (std::vector<RenderQuality>{RenderQuality::Low, RenderQuality::Lowest}))
      << "a step down that makes the frames no faster, still over budget, goes on to the level below";
  // Lowest's 14.8 ms is set against the 15 ms that medium showed when the steps began. The gain is
  // too small to pay for the worse picture, so the governor jumps two levels back at once.
  window(stubborn, 14.8);
  EXPECT_EQ(changes,
            (std::vector<RenderQuality>{RenderQuality::Low, RenderQuality::Lowest, RenderQuality::Medium}))
      << "and when that one is no faster than where the steps began either, both are taken back";
  // Twice the budget, two windows running, and still no step: after taking its steps back the
  // governor holds its level.
  window(stubborn, 30.0);
  window(stubborn, 30.0);
  EXPECT_EQ(stubborn.quality(), RenderQuality::Medium) << "and the level stays for the rest of the run";

  changes.clear();
  QualityGovernor middling(options);
  // The warm-up is not skipped first here: of these 20 frames two are warm-up, ten fill a window
  // and eight are left in an unfinished one.
  window(middling, 12.0);
  window(middling, 12.0);
  EXPECT_TRUE(changes.empty()) << "within budget but without room: stays at medium";
  EXPECT_EQ(middling.quality(), RenderQuality::Medium);

  options.fixed = RenderQuality::High;
  options.automatic = false;
  QualityGovernor fixed(options);
  // After two warm-up frames the other 48 would fill four windows far over budget, so an automatic
  // governor would have stepped down.
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(fixed.frame(100.0));
  EXPECT_EQ(fixed.quality(), RenderQuality::High);
}

// Each row is one run: the p95 of each window in turn (every frame of a window takes that long), and
// the level after each.
TEST(QualityGovernor, AStepDownThatStopsPayingIsTakenBackWhenItShowsAndABusyMachineSettlesLower) {
  constexpr auto X = RenderQuality::Lowest;
  constexpr auto L = RenderQuality::Low;
  constexpr auto M = RenderQuality::Medium;
  // A duration is measured at the level left by the window before it. In the second row 15.0 is
  // medium's time and leads to low; the two 12.0 after it are low's, and medium is tried again
  // after the second. That try fails at 15.0, two more windows pass before the next, and after
  // that one fails it takes four.
  const struct {
    const char* what;
    std::vector<double> windows;
    std::vector<RenderQuality> levels;
  } rows[] = {
      {"one busy window, then the machine is idle again: low runs no faster than medium did",
       {9.8, 15.0, 12.0, 10.5, 9.8, 9.8, 10.3, 11.5},
       {M, L, L, M, M, M, M, M}},
      {"busy for good: medium is tried again, over budget, and each later try waits twice as long",
       {9.8, 15.0, 12.0, 12.0, 15.0, 12.0, 12.0, 15.0, 12.0, 12.0, 12.0, 12.0, 15.0},
       {M, L, L, M, L, L, M, L, L, L, L, M, L}},
      {"tried again and low was not faster than it: medium stays; a later step that buys nothing locks it",
       {9.8, 15.0, 12.0, 13.8, 15.0, 15.0, 14.0, 30.0, 9.0},
       {M, L, L, M, M, L, M, M, M}},
      {"low buys nothing over medium, lowest does: lowest stays",
       {9.8, 15.0, 14.5, 12.0, 12.0},
       {M, L, X, X, X}},
      {"low over budget steps down to lowest, which runs no faster: it is taken back",
       {9.8, 15.0, 12.0, 16.0, 16.0},
       {M, L, L, X, L}},
      {"lowest runs a tenth faster than low: it stays, and over budget there it is the fastest there is",
       {9.8, 15.0, 13.0, 16.0, 10.0, 10.0, 18.0},
       {M, L, L, X, X, X, X}},
  };
  for (const auto& row : rows) {
    // With no warm-up and no settling frames, ten calls are exactly one window even right after a
    // change of level.
    const QualityGovernor::Options options = countingFromTheStart(10);
    // A governor remembers earlier steps and tries, so a row needs a fresh one.
    QualityGovernor governor(options);
    std::vector<RenderQuality> levels;
    for (double ms : row.windows) {
      for (int i = 0; i < options.windowFrames; ++i) governor.frame(ms);
      levels.push_back(governor.quality());
    }
    EXPECT_EQ(levels, row.levels) << row.what;
  }
}

TEST(QualityGovernor, ALevelIsJudgedFasterByItsMeanFrameNotByItsFewSlowestFrames) {
  QualityGovernor governor(countingFromTheStart(20));
  // Medium: every frame 15 ms. Low: most frames 11 ms, a few as slow as medium's (its p95 the same).
  for (int i = 0; i < 20; ++i) governor.frame(15.0);
  ASSERT_EQ(governor.quality(), RenderQuality::Low);
  // Frames 0 and 10 take 15 ms and the other 18 take 11 ms. The p95 is the 19th smallest of 20,
  // still 15 ms, while the mean is (2 × 15 + 18 × 11) / 20 = 11.4 ms against medium's 15.
  for (int i = 0; i < 20; ++i) governor.frame(i % 10 == 0 ? 15.0 : 11.0);
  EXPECT_DOUBLE_EQ(governor.lastWindowP95(), 15.0);
  EXPECT_EQ(governor.quality(), RenderQuality::Lowest) << "low ran faster: kept, and over budget it steps on";
}

TEST(QualityGovernor, TheFirstFramesAtANewLevelBuildItsShadersAndDoNotCountAgainstIt) {
  QualityGovernor governor(countingFromTheStart(10, 3));
  // The settling frames follow a change of level and not the start: these ten frames are already a
  // full window.
  for (int i = 0; i < 10; ++i) governor.frame(15.0);
  ASSERT_EQ(governor.quality(), RenderQuality::Low) << "over budget at medium";
  // Low's first frames compile its shaders; then it runs well within the budget.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(governor.frame(80.0));
  // In a window of ten the nearest-rank p95 is the slowest frame, so a single 80 ms frame counted
  // in would make it 80 instead of 12.
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(governor.frame(12.0)) << "the step down is kept";
  EXPECT_DOUBLE_EQ(governor.lastWindowP95(), 12.0);
  // Low no faster than medium was: medium is tried again, and its own first frames do not count either.
  for (int i = 0; i < 10; ++i) governor.frame(14.0);
  ASSERT_EQ(governor.quality(), RenderQuality::Medium);
  // If these counted, medium's window would close at 80 ms, over budget, and the level would drop
  // again.
  for (int i = 0; i < 3; ++i) governor.frame(80.0);
  for (int i = 0; i < 10; ++i) governor.frame(13.0);
  EXPECT_EQ(governor.quality(), RenderQuality::Medium) << "medium fits the budget now: it stays";
}

}  // namespace
}  // namespace lh
