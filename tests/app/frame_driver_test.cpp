// The frame driver that runs every mode: for each clock, view and stop condition, how many frames run,
// how far they step the game, why the run ends, and that it ends in order.
#include "app/frame_driver.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "platform/device/device.hpp"
#include "support/game_fixture.hpp"

namespace lh {
namespace {

using Clock = std::chrono::steady_clock;

// A window whose events are counted; it can close on a given frame or stall before one.
struct TestView : FrameView {
  Device* device = nullptr;
  int closeOnPoll = 0;  // the poll on which the window closes; 0: never
  std::chrono::milliseconds stall{0};
  int polled = 0;
  int presented = 0;
  void poll() override {
    std::this_thread::sleep_for(stall);
    if (++polled == closeOnPoll) device->requestQuit();
  }
  void present() override { ++presented; }
};

struct DriverCase {
  const char* name;
  FrameClock clock;
  bool view;
  int closeOnPoll;
  int signal;      // in the stop flag before the run
  bool quitFirst;  // the game asked to quit before the run
  std::optional<std::int64_t> count;
  // What comes of it.
  std::int64_t frames;
  double minSeconds;  // of wall time the run takes at least (pacing)
};

void PrintTo(const DriverCase& c, std::ostream* os) { *os << c.name; }

struct FrameDriverTest : test::GameFixture, ::testing::WithParamInterface<DriverCase> {};

constexpr FrameClock kCounted{FrameClock::Kind::Counted, 50.0, false};
constexpr FrameClock kCountedPaced{FrameClock::Kind::Counted, 50.0, true};
constexpr FrameClock kRealTimePaced{FrameClock::Kind::RealTime, 50.0, true};

TEST_P(FrameDriverTest, RunsItsFramesThenEndsInOrder) {
  const DriverCase& c = GetParam();
  game().start();
  prefs().setInt("unsaved", 7);
  std::atomic<int> stop{c.signal};
  TestView view;
  view.device = &game().device();
  view.closeOnPoll = c.closeOnPoll;
  if (c.quitFirst) game().device().requestQuit();
  FrameDriver driver(game(), c.clock, c.view ? &view : nullptr, {&stop, c.count});

  const auto begin = Clock::now();
  driver.run();
  const double took = std::chrono::duration<double>(Clock::now() - begin).count();

  EXPECT_EQ(driver.frames(), c.frames);
  EXPECT_EQ(engine().time().frameCount(), static_cast<std::uint64_t>(c.frames));
  if (c.clock.kind == FrameClock::Kind::Counted) {
    EXPECT_NEAR(engine().time().unscaledTime(), static_cast<double>(c.frames) / c.clock.rate, 1e-9)
        << "every counted frame is a whole 1/rate";
  }
  EXPECT_EQ(driver.stoppedBy(), c.signal);
  EXPECT_EQ(logged("stopping on SIGTERM: quitting in order"), c.signal == SIGTERM);
  EXPECT_GE(took, c.minSeconds);
  if (c.view) {
    EXPECT_EQ(view.presented, c.frames) << "each frame that ran is drawn";
    EXPECT_EQ(view.polled, c.frames + (c.closeOnPoll ? 1 : 0)) << "and took the window's events first";
  }
  EXPECT_TRUE(game().hasQuit());
  EXPECT_FALSE(driver.frame()) << "no frame after the end";
  EXPECT_EQ(engine().time().frameCount(), static_cast<std::uint64_t>(c.frames));
  EXPECT_EQ(prefs().getInt("unsaved"), 7);
}

INSTANTIATE_TEST_SUITE_P(
    ClockViewStop, FrameDriverTest,
    ::testing::Values(
        DriverCase{"counted headless run", kCounted, false, 0, 0, false, 5, 5, 0.0},
        DriverCase{"a count of none", kCounted, false, 0, 0, false, 0, 0, 0.0},
        // Ten frames at 50 per second: nine waits of 20 ms at least, the tenth due after the run.
        DriverCase{"paced headless run", kCountedPaced, false, 0, 0, false, 10, 10, 0.18},
        DriverCase{"counted window run", kCounted, true, 0, 0, false, 4, 4, 0.0},
        DriverCase{"real-time window run", kRealTimePaced, true, 0, 0, false, 5, 5, 0.08},
        DriverCase{"the window closes", kRealTimePaced, true, 3, 0, false, std::nullopt, 2, 0.0},
        DriverCase{"a quit asked before", kCounted, true, 0, 0, true, std::nullopt, 0, 0.0},
        DriverCase{"a signal before the first frame", kCounted, false, 0, SIGTERM, false, 5, 0, 0.0},
        DriverCase{"a signal with the window", kRealTimePaced, true, 0, SIGINT, false, std::nullopt, 0, 0.0}),
    [](const auto& row) {
      std::string name = row.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

struct FrameDriverStepTest : test::GameFixture {};

TEST_F(FrameDriverStepTest, ARealTimeFrameAfterAStallStepsAtMostATenthOfASecond) {
  game().start();
  TestView view;
  view.stall = std::chrono::milliseconds(150);
  FrameDriver driver(game(), {FrameClock::Kind::RealTime, 60.0, false}, &view, {});
  ASSERT_TRUE(driver.frame());
  const double first = engine().time().unscaledTime();
  EXPECT_NEAR(first, 1.0 / 60.0, 0.01) << "the first frame steps one period of the rate";
  ASSERT_TRUE(driver.frame());
  EXPECT_DOUBLE_EQ(engine().time().unscaledTime() - first, FrameClock::kMaxRealTimeStep);
}

// A source of `frames` frames, the second a quarter of a second long (as a recorded one is); it acts only
// for a frame that will run.
struct TestSource : FrameSource {
  FrameDriver* driver = nullptr;
  int frames = 0;
  int acted = 0;
  Step beforeFrame() override {
    if (acted == frames || !driver->mayRun()) return Step::finished();
    ++acted;
    return acted == 2 ? Step::frameOf(0.25) : Step::frame();
  }
};

TEST_F(FrameDriverStepTest, OneFrameAtATimeASignalArrivingMidRunEndsItBeforeTheNextFrame) {
  game().start();
  std::atomic<int> stop{0};
  TestSource source;
  source.frames = 5;
  FrameDriver driver(game(), {}, nullptr, {&stop, {}}, &source);
  source.driver = &driver;
  EXPECT_TRUE(driver.frame());
  EXPECT_TRUE(driver.frame());
  EXPECT_NEAR(engine().time().unscaledTime(), 1.0 / 60.0 + 0.25, 1e-9) << "a frame's own step";
  stop = SIGINT;
  EXPECT_FALSE(driver.frame());
  EXPECT_EQ(source.acted, 2) << "nothing is done ahead of a frame that does not run";
  EXPECT_EQ(driver.stoppedBy(), SIGINT);
  EXPECT_TRUE(game().hasQuit());
}

TEST_F(FrameDriverStepTest, ASourceWithNothingMoreStopsTheFramesAndLeavesTheGameRunning) {
  game().start();
  TestSource source;
  source.frames = 3;
  FrameDriver driver(game(), {}, nullptr, {}, &source);
  source.driver = &driver;
  driver.run();
  EXPECT_EQ(driver.frames(), 3);
  EXPECT_NEAR(engine().time().unscaledTime(), 2.0 / 60.0 + 0.25, 1e-9);
  EXPECT_FALSE(game().hasQuit()) << "what the run does next is its own";
  driver.end();
  EXPECT_TRUE(game().hasQuit());
}

TEST_F(FrameDriverStepTest, ADriverDroppedWithoutEndingLeavesTheGameAsAKillWould) {
  game().start();
  {
    FrameDriver driver(game(), {}, nullptr, {nullptr, 2});
    EXPECT_TRUE(driver.frame());
  }
  EXPECT_FALSE(game().hasQuit());
}

}  // namespace
}  // namespace lh
