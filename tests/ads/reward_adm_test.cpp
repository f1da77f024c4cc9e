// The menu's reward bookkeeping: scene-presence keys at the first frame, the backup-reward reset, the click
// count.
#include "ads/reward_adm.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "core/keys.hpp"
#include "support/script_fixture.hpp"

namespace lh {
namespace {

// Runs a RewardAdm on a scripted engine with its own key store. Tests put keys in the store first
// and then call start(), whose single step runs the component's first-frame work, so keys set
// afterwards can't affect that step.
class RewardBookkeeping : public test::ScriptFixture {
 protected:
  // The value goes into the mirror field while the scene is being built, before the step, so it
  // stands in for a value saved with the scene.
  RewardAdm& start(int menuSceneValue = 0) {
    RewardAdm* adm = nullptr;
    engine.build([&] {
      adm = &object("RewardAdm").addComponent<RewardAdm>();
      adm->menuScene = menuSceneValue;
    });
    engine.step(0.016);
    return *adm;
  }
};

TEST_F(RewardBookkeeping, FirstFrameMarksTheMenuAndClearsTheDrivesKeys) {
  prefs().setInt(keys::gameScene, 1);
  prefs().setInt(keys::backupShowRewardPangle, 4);
  prefs().setInt(keys::getRewardPangle, 6);
  prefs().setInt(keys::menuScene, 9);
  RewardAdm& adm = start();

  EXPECT_EQ(prefs().getInt(keys::menuScene), 2) << "the mirror + 1, twice; the stored value is not read";
  EXPECT_EQ(savedOnDisk().at(std::string(keys::menuScene)), 2);
  for (std::string_view key : {keys::gameScene, keys::backupShowRewardPangle, keys::getRewardPangle})
    EXPECT_FALSE(prefs().hasKey(key)) << key;
  EXPECT_EQ(adm.gameScene, 1);
  EXPECT_EQ(adm.backupShowRewardPangle, 4);
  EXPECT_EQ(adm.getRewardPangle, 6);
}

TEST_F(RewardBookkeeping, TheSceneValueOfTheMirrorCarriesIntoTheKey) {
  // The mirror starts at 5 and is raised twice, so 7 is stored.
  start(5);
  EXPECT_EQ(prefs().getInt(keys::menuScene), 7);
}

TEST_F(RewardBookkeeping, ShowRewardDeletesOnlyAPendingBackupReward) {
  RewardAdm& adm = start();
  const struct {
    std::optional<int> stored;
    bool deleted;
  } cases[] = {{std::nullopt, false}, {0, false}, {-2, false}, {1, true}, {3, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    if (c.stored)
      prefs().setInt(keys::getBackupReward, *c.stored);
    else
      prefs().deleteKey(keys::getBackupReward);
    // Saving here makes disk and memory equal, so the disk check after ShowReward() would notice a
    // save that dropped the key.
    prefs().save();
    const PrefsValues before = prefs().snapshot();

    adm.ShowReward();
    // The field keeps the value that was read even when the key is then deleted: a stored 3 leaves
    // 3 here and no key.
    EXPECT_EQ(adm.getBackupReward, c.stored.value_or(0));
    PrefsValues expected = before;
    if (c.deleted) expected.erase(std::string(keys::getBackupReward));
    EXPECT_EQ(prefs().snapshot(), expected);
    EXPECT_EQ(savedOnDisk(), before) << "no save";
  }
}

TEST_F(RewardBookkeeping, ClickCountGoesToTheLogAndNotTheStore) {
  RewardAdm& adm = start();
  const PrefsValues before = prefs().snapshot();
  adm.countBtnRewardClick();
  adm.countBtnRewardClick();
  // A request in between must not move the count, which stays at 2 after two clicks.
  adm.RequestReward();
  EXPECT_EQ(adm.counterAdLoad, 2);
  EXPECT_TRUE(logged("1"));
  EXPECT_TRUE(logged("2"));
  EXPECT_EQ(prefs().snapshot(), before);
}

}  // namespace
}  // namespace lh
