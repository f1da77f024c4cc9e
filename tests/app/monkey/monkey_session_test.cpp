// A monkey session as the frame driver's source: stepped one frame at a time, as a page's animation
// frames would, it plays exactly what the driver's own loop plays, and stops after its steps.
#include "app/monkey/monkey_session.hpp"

#include <gtest/gtest.h>

#include "app/game.hpp"
#include "app/monkey/economy_report.hpp"
#include "app/monkey/frame_observer.hpp"
#include "app/monkey/invariant_checker.hpp"
#include "app/monkey/watching_presenter.hpp"
#include "platform/store/prefs.hpp"
#include "support/temp_dir.hpp"

namespace lh {
namespace {

// Plays the same seeded session twice, once through the driver's own run() and once by calling
// frame() until it returns false, then compares what the two runs left. Each play builds a fresh
// game with its presenter, checker and observer, starts the game before the session, and collects
// the results before quitting. Both runs draw from the same seed and ask for the same steps, so a
// difference points at the way the frames were driven.
struct Played {
  std::vector<std::string> script;
  int steps = 0;
  std::int64_t frames = 0;
  PrefsValues prefs;
};

Played play(const std::filesystem::path& dataDir, bool stepped) {
  GameOptions options;
  options.dataDir = dataDir;
  options.logToStderr = false;
  options.captureLog = false;
  options.savesOnFrameClock = true;
  WatchingPresenter* presenter = nullptr;
  // The raw pointer is taken before ownership moves out with the unique_ptr. The observer
  // dereferences it right after the game is built, so this factory has to have run by then.
  options.makePresenter = [&presenter](Engine& engine) {
    auto made = std::make_unique<WatchingPresenter>(engine.mainThread());
    presenter = made.get();
    return std::unique_ptr<AdPresenter>(std::move(made));
  };
  Game game(options);
  InvariantChecker checker;
  EconomyReport report({});
  FrameObserver observer(game, *presenter, checker, report);
  game.start();
  std::mt19937_64 random(5);
  const std::atomic<int> stop{0};
  MonkeySession session(game, observer, random, stop, 15);
  session.start();
  if (stepped) {
    std::int64_t before = session.driver().frames();
    while (session.driver().frame()) {
      EXPECT_EQ(session.driver().frames(), before + 1) << "one call, one frame";
      before = session.driver().frames();
    }
  } else {
    session.driver().run();
  }
  EXPECT_TRUE(observer.broken().empty()) << observer.broken();
  // Gathered before quit(), so that both runs are compared as their last frame left them.
  Played played{session.script(), session.steps(), session.driver().frames(), game.prefs().snapshot()};
  session.quit();
  return played;
}

TEST(MonkeySessionTest, SteppedOneFrameAtATimeItPlaysAsInTheDriversLoop) {
  test::TempDir dir;
  // Each run has its own data folder, so the second cannot start from values the first stored.
  const Played looped = play(dir / "looped", false);
  const Played stepped = play(dir / "stepped", true);
  EXPECT_EQ(looped.steps, 15) << "the game did not quit: every step ran";
  EXPECT_GT(looped.frames, 15);
  EXPECT_GT(looped.script.size(), 15u) << "the networks' luck and the launch before the steps";
  EXPECT_EQ(stepped.script, looped.script);
  EXPECT_EQ(stepped.frames, looped.frames);
  EXPECT_EQ(stepped.prefs, looped.prefs);
}

}  // namespace
}  // namespace lh
