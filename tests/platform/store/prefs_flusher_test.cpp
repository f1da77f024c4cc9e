// Timed saves of writes that have no save of their own: after a second of real time, or at once.
#include "platform/store/prefs_flusher.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "platform/store/prefs.hpp"
#include "platform/store/prefs_table.hpp"
#include "platform/store/sqlite_db.hpp"
#include "prefs_fixture.hpp"

namespace lh {
namespace {

using namespace std::chrono_literals;

class PrefsFlusherTest : public test::PrefsFixture {
 protected:
  /// What another process would read from the file now.
  PrefsValues onDisk() { return PrefsTable::readOnly(file()); }
  /// One frame end, `later` after the previous one.
  void frameEnd(PrefsFlusher::Clock::duration later) {
    now_ += later;
    flusher_.frameEnd();
  }

  Prefs prefs_{file(), log_};
  PrefsFlusher::Clock::time_point now_{};
  PrefsFlusher flusher_{prefs_, [this] { return now_; }};
};

TEST_F(PrefsFlusherTest, WritesAreSavedAtTheFirstFrameEndASecondAfterTheyAppeared) {
  // A purchase: the price and the unlock, with no save of their own.
  prefs_.setInt("coinsReward", 19000);
  prefs_.setInt("carpurchased3", 1);
  frameEnd(16ms);
  for (int i = 0; i < 61; ++i) frameEnd(16ms);
  EXPECT_TRUE(onDisk().empty()) << "976 ms after they were first seen";
  frameEnd(30ms);
  EXPECT_EQ(onDisk(), (PrefsValues{{"carpurchased3", 1}, {"coinsReward", 19000}}));
  EXPECT_FALSE(prefs_.hasUnsavedChanges());

  // The second comes from the frame that first sees the next write, not from the last save.
  frameEnd(5s);
  prefs_.setInt("car", 3);
  frameEnd(16ms);
  frameEnd(900ms);
  EXPECT_EQ(onDisk().count("car"), 0u);
  frameEnd(100ms);
  EXPECT_EQ(onDisk().at("car"), 3);
  EXPECT_TRUE(capture_->lines().empty());
}

TEST_F(PrefsFlusherTest, FlushSavesAtOnceInOneTransaction) {
  prefs_.setInt("coinsReward", 19000);
  prefs_.setInt("carpurchased3", 1);
  prefs_.deleteKey("never");
  flusher_.flush();
  EXPECT_EQ(onDisk(), (PrefsValues{{"carpurchased3", 1}, {"coinsReward", 19000}}));
  EXPECT_FALSE(prefs_.hasUnsavedChanges());
}

// Another copy of the game holding the write lock makes every save fail; the store is asked again
// a second later, not at every frame, and saves once the lock is gone.
TEST_F(PrefsFlusherTest, AFailedSaveIsTriedAgainASecondLaterNotEveryFrame) {
  auto other = std::make_unique<SqliteDb>(file());
  other->exec("BEGIN IMMEDIATE");
  prefs_.setInt("coinsReward", 19000);
  frameEnd(16ms);
  frameEnd(1s);
  EXPECT_EQ(capture_->lines().size(), 1u);
  for (int i = 0; i < 50; ++i) frameEnd(16ms);
  EXPECT_EQ(capture_->lines().size(), 1u) << "retried before a second had passed";
  frameEnd(300ms);
  EXPECT_EQ(capture_->lines().size(), 2u);

  other.reset();
  frameEnd(1s);
  EXPECT_EQ(onDisk().at("coinsReward"), 19000);
  EXPECT_EQ(capture_->lines().size(), 2u);
}

}  // namespace
}  // namespace lh
