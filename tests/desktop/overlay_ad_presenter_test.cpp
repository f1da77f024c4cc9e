// The ad overlay's outcomes: watched to the end, skipped, as the profile allows, one ad at a time, in
// real time whatever the time scale, and never answered inside the call that showed it.
#include "desktop/ads/overlay_ad_presenter.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/engine/engine.hpp"

namespace lh {
namespace {

// Shows made-up ads on an OverlayAdPresenter and checks what is on screen and which outcomes come
// back. present only hands over the ad and a callback; stepping the engine runs the countdown,
// ends ads and delivers answers, so outcomes are read after run. The callbacks append to
// `outcomes`, which therefore also records the order of the answers. The engine is declared before
// the overlay because the overlay is built from its main thread and its time.
struct OverlayTest : ::testing::Test {
  Engine engine;
  OverlayAdPresenter overlay{engine.mainThread(), engine.time()};
  std::vector<ShowOutcome> outcomes;

  void show(AdKind kind, ShowOutcome profile, double seconds = 3.0) {
    overlay.present({AdNetwork::Odel, kind, seconds, profile},
                    [this](ShowOutcome o, double) { outcomes.push_back(o); });
  }
  // Frames of real time.
  void run(double seconds) {
    // The margin absorbs rounding: ten additions of 0.1 give slightly less than 1.0, and without
    // it run(1.0) would take an eleventh step.
    for (double t = 0; t < seconds - 1e-9; t += 0.1) engine.step(0.1);
  }
};

TEST_F(OverlayTest, WatchingToTheEndCompletesEvenWhileTheGameIsFrozen) {
  // A scale of 0 stops scaled game time, so the countdown below can only move on real time.
  engine.time().setTimeScale(0);
  show(AdKind::Rewarded, ShowOutcome::Completed);
  EXPECT_TRUE(outcomes.empty()) << "no answer inside present";
  ASSERT_TRUE(overlay.showing());
  EXPECT_EQ(overlay.showing()->network, "odel");
  EXPECT_EQ(overlay.showing()->kind, "Rewarded video");
  EXPECT_TRUE(overlay.showing()->rewarded);
  run(1.0);
  EXPECT_NEAR(overlay.showing()->secondsLeft, 2.0, 1e-6);
  run(2.0);
  EXPECT_FALSE(overlay.showing());
  // One more frame lets an answer arrive that was queued when the ad left the screen.
  run(0.1);
  EXPECT_EQ(outcomes, (std::vector<ShowOutcome>{ShowOutcome::Completed}));
}

TEST_F(OverlayTest, OutcomesFollowThePlayerAndWhatTheProfileAllows) {
  struct Case {
    ShowOutcome profile;
    bool closeEarly;
    ShowOutcome expected;
  };
  // An ad completes only if the profile allows it and nobody closes it: of the four combinations
  // one gives Completed.
  for (const Case& c : {Case{ShowOutcome::Completed, true, ShowOutcome::Skipped},
                        Case{ShowOutcome::Completed, false, ShowOutcome::Completed},
                        Case{ShowOutcome::Skipped, false, ShowOutcome::Skipped},
                        Case{ShowOutcome::Skipped, true, ShowOutcome::Skipped}}) {
    outcomes.clear();
    show(AdKind::Interstitial, c.profile);
    EXPECT_EQ(overlay.showing()->completes, c.profile == ShowOutcome::Completed);
    EXPECT_FALSE(overlay.showing()->rewarded) << "an interstitial pays nothing";
    run(1.0);
    if (c.closeEarly) overlay.close();
    // 1 s and 3 s together outlast the 3 s ad. It has to be over by then, because the next case
    // uses the same overlay and its ad would otherwise wait in line.
    run(3.0);
    EXPECT_EQ(outcomes, (std::vector<ShowOutcome>{c.expected}))
        << "profile " << showOutcomeName(c.profile) << (c.closeEarly ? ", closed early" : ", watched");
  }
}

TEST_F(OverlayTest, AdsAskedForTogetherTakeTheScreenInTurnEachWithItsFullLength) {
  show(AdKind::Interstitial, ShowOutcome::Completed, 2.0);
  show(AdKind::AppOpen, ShowOutcome::Completed, 2.0);
  run(1.5);
  EXPECT_EQ(overlay.showing()->kind, "Interstitial");
  overlay.close();
  EXPECT_EQ(overlay.showing()->kind, "Interstitial") << "a close takes effect as the next frame starts";
  // In this one frame the first ad ends and the second appears. The 0.1 s of the frame is not
  // taken off the second ad, which still has its full 2 s.
  run(0.1);
  ASSERT_TRUE(overlay.showing());
  EXPECT_EQ(overlay.showing()->kind, "App open ad");
  EXPECT_NEAR(overlay.showing()->secondsLeft, 2.0, 1e-6) << "the second ad's time starts when it shows";
  // The ad's 2 s and one frame more for its answer.
  run(2.1);
  EXPECT_EQ(outcomes, (std::vector<ShowOutcome>{ShowOutcome::Skipped, ShowOutcome::Completed}));
  overlay.close();
  run(0.2);
  EXPECT_EQ(outcomes.size(), 2u) << "closing with nothing on screen answers nothing";
}

}  // namespace
}  // namespace lh
