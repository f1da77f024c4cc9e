// The drive's reward poll and the marks of its reward, pause and resume buttons.
#include <gtest/gtest.h>

#include "core/keys.hpp"
#include "drive_fixture.hpp"

namespace lh {
namespace {

using Marks = test::DriveFixture;

TEST_F(Marks, APostedRewardGrantsUnlimitedTimeOnceAndIsReset) {
  start({6});
  runToOffer();
  prefs().setInt(keys::getRewardShow, 2);
  prefs().save();
  frames(1);
  // The figure is exact because the granting frame began frozen by the offer, so no time was taken
  // off. The next frame runs at full speed and takes 0.25 s.
  EXPECT_FLOAT_EQ(c->MyTimer, 50000.0f);
  EXPECT_TRUE(shown(c->infiniteImagePanel));
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_EQ(savedOnDisk().at(std::string(keys::getRewardShow)), 0);
  EXPECT_EQ(d.buttons->getRewardShow, 0);

  frames(1);
  EXPECT_FLOAT_EQ(c->MyTimer, 49999.75f) << "a second frame grants nothing";
}

TEST_F(Marks, NothingPostedGrantsNothing) {
  prefs().setInt(keys::getRewardShow, 0);
  start({60});
  prefs().setInt(keys::getRewardShow, -3);
  frames(2);
  // The first frame and the two after it take 0.75 s from 60. The negative mark is copied into the
  // component but neither grants nor gets reset.
  EXPECT_FLOAT_EQ(c->MyTimer, 59.25f);
  EXPECT_EQ(d.buttons->getRewardShow, -3);
}

TEST_F(Marks, TheRewardButtonStoresItsPressCountForThisLoad) {
  prefs().setInt(keys::getRewardGame, 7);  // left from an earlier drive
  start();
  EXPECT_FALSE(prefs().hasKey(keys::getRewardGame)) << "dropped by the reward router";
  d.buttons->btnRewardClicked();
  // The count starts at 1, not 8, since the old 7 was dropped during the first frame.
  EXPECT_EQ(savedOnDisk().at(std::string(keys::getRewardGame)), 1);
  d.buttons->btnRewardClicked();
  EXPECT_EQ(savedOnDisk().at(std::string(keys::getRewardGame)), 2);
}

TEST_F(Marks, PauseAndResumeCountTheResumesSinceTheLastPause) {
  prefs().setInt(keys::getPauseGame, 9);
  start();
  EXPECT_EQ(d.buttons->getPauseGame, 9);
  d.buttons->btnPauseClicked();
  // A pause writes zero whatever was stored, here 9, and the resumes then count up from there.
  EXPECT_EQ(savedOnDisk().at(std::string(keys::getPauseGame)), 0);
  frames(1);
  d.buttons->btnResume();
  EXPECT_EQ(savedOnDisk().at(std::string(keys::getPauseGame)), 1);
  frames(1);
  d.buttons->btnResume();
  EXPECT_EQ(savedOnDisk().at(std::string(keys::getPauseGame)), 2);
  // The stored value counts, not the button's own tally: another reset is picked up.
  d.reward->countPauseGame();
  EXPECT_EQ(savedOnDisk().at(std::string(keys::getPauseGame)), 0);
  frames(1);
  d.buttons->btnResume();
  // Counting on from the button's own 2 would give 3 here.
  EXPECT_EQ(prefs().getInt(keys::getPauseGame), 1);
  d.buttons->btnPauseClicked();
  EXPECT_EQ(prefs().getInt(keys::getPauseGame), 0);
}

TEST_F(Marks, ResumeDeletesBothRewardMarks) {
  start();
  d.buttons->btnRewardClicked();
  prefs().setInt(keys::getRewardShow, 1);
  // No frame may run between posting the mark and this call, or the poll would grant the reward
  // first.
  d.buttons->btnResume();
  EXPECT_FALSE(prefs().hasKey(keys::getRewardGame));
  EXPECT_FALSE(prefs().hasKey(keys::getRewardShow));
  frames(1);
  EXPECT_FALSE(shown(c->infiniteImagePanel)) << "nothing left to grant";
  // The disk check needs a save first, so that the file reflects the deletions made in memory.
  prefs().save();
  EXPECT_EQ(savedOnDisk().count(std::string(keys::getRewardGame)), 0u);
}

TEST_F(Marks, AMissingDriveControllerIsLoggedAndTheMarkStays) {
  start();
  // The reference is valid, but its object carries no drive controller, so the lookup fails while
  // the object itself exists.
  d.buttons->gameManager = *d.levelPosition;
  prefs().setInt(keys::getRewardShow, 1);
  frames(1);
  EXPECT_TRUE(
      logged("missing reference in update of BtnControllerGame on BtnControllerGame: no such "
             "component on LevelPosition"));
  // The mark is cleared only along with a grant, so a reward that could not be paid remains
  // posted.
  EXPECT_EQ(prefs().getInt(keys::getRewardShow), 1);
}

}  // namespace
}  // namespace lh
