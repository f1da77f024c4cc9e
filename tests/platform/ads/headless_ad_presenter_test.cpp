// Full-screen ads without a window: one at a time, each covering the game from reaching the screen to
// its end, ended by work that runs while the game is covered, as its request says.
#include "platform/ads/sim/headless_ad_presenter.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace lh {
namespace {

struct Ended {
  ShowOutcome outcome;
  double secondsOnScreen;
};

TEST(HeadlessAdPresenter, AdsCoverTheGameInTurnAndEndByTheirOwnClock) {
  MainThreadQueue queue;
  HeadlessAdPresenter presenter(queue);
  std::vector<std::pair<int, Ended>> ended;
  double now = 0.0;
  // Frames of a quarter second in which the game is covered: only the covering work is delivered.
  auto coveredFrames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      now += 0.25;
      queue.deliverWhileCovered(now, [](const MainThreadQueue::Task& task) { task(); });
    }
  };
  auto show = [&](int number, double seconds, ShowOutcome profile) {
    presenter.present({AdNetwork::Uny, AdKind::Interstitial, seconds, profile},
                      [&, number](ShowOutcome o, double shown) {
                        ended.push_back({number, {o, shown}});
                      });
  };

  EXPECT_FALSE(queue.covered());
  show(1, 1.0, ShowOutcome::Completed);
  show(2, 0.5, ShowOutcome::Skipped);
  EXPECT_TRUE(queue.covered()) << "from the moment the first reaches the screen";
  EXPECT_TRUE(ended.empty()) << "never inside present";
  // Work of the game waits while it is covered.
  bool gameWork = false;
  queue.post([&] { gameWork = true; });

  coveredFrames(3);
  EXPECT_TRUE(ended.empty());
  coveredFrames(1);
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0].first, 1);
  EXPECT_EQ(ended[0].second.outcome, ShowOutcome::Completed);
  EXPECT_NEAR(ended[0].second.secondsOnScreen, 1.0, 1e-9);
  EXPECT_TRUE(queue.covered()) << "the second ad takes the screen as the first leaves it";

  coveredFrames(2);
  ASSERT_EQ(ended.size(), 2u);
  EXPECT_EQ(ended[1].second.outcome, ShowOutcome::Skipped) << "the profile has the player skip it";
  EXPECT_NEAR(ended[1].second.secondsOnScreen, 0.5, 1e-9) << "its countdown began on reaching the screen";
  EXPECT_FALSE(queue.covered());
  EXPECT_FALSE(gameWork);
  queue.deliver(now + 0.25, [](const MainThreadQueue::Task& task) { task(); });
  EXPECT_TRUE(gameWork);
}

}  // namespace
}  // namespace lh
