// The menu's mailbox poll and update prompt, against a real configuration fetch from a file address.
#include <gtest/gtest.h>

#include "core/keys.hpp"
#include "menu_fixture.hpp"

namespace lh {
namespace {

using Mailbox = test::MenuFixture;

TEST_F(Mailbox, APostIsActedOnOnceWhateverItsValueAndWhicheverDialogIsOpen) {
  for (std::string_view key : {keys::getReward, keys::getRewardPangle}) {
    // Both keys run in one test, so the coins and flags of the first pass must go before the
    // second can expect the same total.
    prefs().deleteAll();
    start();
    menu->QuitBtnScript();  // the exit question is open when the reward arrives
    // Any positive number would do: the grant does not scale with the 3.
    prefs().setInt(key, 3);
    prefs().save();

    engine.step(0.016);
    EXPECT_EQ(prefs().getInt(keys::coinsReward), 21000) << key;
    EXPECT_EQ(savedOnDisk().at(std::string(key)), 0) << key << " is reset and saved";
    EXPECT_EQ(savedOnDisk().at(std::string(keys::coinsReward)), 21000)
        << "the reset's save carries the coins";
    EXPECT_TRUE(menu->garageDailog->activeSelf()) << key;
    EXPECT_FALSE(menu->menuDailog->activeSelf()) << key;
    EXPECT_TRUE(menu->exitDialog->activeSelf()) << key;

    engine.step(0.016);
    EXPECT_EQ(prefs().getInt(keys::coinsReward), 21000) << key << ": a second frame grants nothing";
    // The fields are read again in the second frame and now hold the zeros that the reset stored.
    EXPECT_EQ(buttons->getReward + buttons->getRewardPangle, 0);
  }
}

TEST_F(Mailbox, NothingPostedGrantsNothing) {
  // Both values are stored before start(), so every poll meets them. Zero and a negative number
  // must not even create the coins key, which is stricter than a balance of zero.
  prefs().setInt(keys::getReward, 0);
  prefs().setInt(keys::getRewardPangle, -4);
  start();
  for (int frame = 0; frame < 3; ++frame) engine.step(0.016);
  EXPECT_FALSE(prefs().hasKey(keys::coinsReward));
  EXPECT_EQ(buttons->getRewardPangle, -4) << "the field holds what was last read";
  EXPECT_TRUE(menu->menuDailog->activeSelf());
}

class UpdatePrompt : public test::MenuFixture {
 protected:
  // appUrl() is called directly, although the panel is hidden, to show that it opens nothing and
  // leaves appUri empty when no update is asked for.
  void expectNoPrompt() {
    for (int frame = 0; frame < 5; ++frame) engine.step(0.016);
    EXPECT_FALSE(buttons->panelUpdate->activeSelf());
    buttons->appUrl();
    EXPECT_TRUE(buttons->appUri.empty());
    EXPECT_TRUE(device->openedLinks().empty());
  }
};

TEST_F(UpdatePrompt, ComesBackEveryFrameWhileTheConfigurationAsksForAnUpdate) {
  start(config(1));
  EXPECT_TRUE(buttons->panelUpdate->activeSelf());
  // The panel is hidden by hand, as a player closing it would do; the next frame's check shows it
  // again.
  buttons->panelUpdate->setActive(false);
  engine.step(0.016);
  EXPECT_TRUE(buttons->panelUpdate->activeSelf()) << "hiding lasts until the next frame";

  // One call both fills appUri from the configuration and opens that link, exactly once.
  buttons->appUrl();
  EXPECT_EQ(buttons->appUri, "https://example.com/update");
  EXPECT_EQ(device->openedLinks(), std::vector<std::string>{"https://example.com/update"});
}

TEST_F(UpdatePrompt, IsNeverShownWhenTheConfigurationAsksForNoUpdate) {
  start(config(0));
  expectNoPrompt();
}

TEST_F(UpdatePrompt, IsNeverShownBeforeAConfigurationHasArrived) {
  // No configuration is passed, unlike the test above, where one arrives and asks for nothing;
  // both must look the same to the player.
  start();
  expectNoPrompt();
}

}  // namespace
}  // namespace lh
