// The headless loop: counted runs, pacing to the wall clock, and stop signals, each ending in an orderly
// quit.
#include "app/headless_loop.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>

#include "platform/store/prefs_table.hpp"
#include "support/game_fixture.hpp"

namespace lh {
namespace {

struct HeadlessLoopTest : test::GameFixture {
  std::atomic<int> stop{0};

  // What the store's file holds for `key`, as another reader sees it.
  std::int32_t storedValue(const std::string& key) {
    const PrefsValues saved = PrefsTable::readOnly(prefs().file());
    const auto found = saved.find(key);
    return found == saved.end() ? -1 : found->second;
  }
};

TEST_F(HeadlessLoopTest, RunsItsCountThenQuitsInOrder) {
  game().start();
  prefs().setInt("unsaved", 7);
  HeadlessOptions options;
  options.frames = 5;
  options.realTime = false;
  EXPECT_EQ(runHeadless(game(), options, stop), 0);
  EXPECT_EQ(engine().time().frameCount(), 5u);
  EXPECT_EQ(storedValue("unsaved"), 7) << "the quit saves";
}

TEST_F(HeadlessLoopTest, APacedRunKeepsToTheWallClock) {
  game().start();
  HeadlessOptions options;
  options.fps = 50;
  options.frames = 10;
  const auto begin = std::chrono::steady_clock::now();
  runHeadless(game(), options, stop);
  EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(195));
}

TEST_F(HeadlessLoopTest, AStopSignalEndsTheRunBeforeItsNextFrame) {
  game().start();
  prefs().setInt("unsaved", 7);
  stop = SIGINT;
  EXPECT_EQ(runHeadless(game(), {}, stop), SIGINT);
  EXPECT_EQ(engine().time().frameCount(), 0u);
  EXPECT_TRUE(logged("stopping on SIGINT: quitting in order"));
  EXPECT_EQ(storedValue("unsaved"), 7);
}

}  // namespace
}  // namespace lh
