// The main menu: first frame, coin display, dialog states, links, quit, wipe and reload.
#include <gtest/gtest.h>

#include <functional>

#include "core/keys.hpp"
#include "menu_fixture.hpp"

namespace lh {
namespace {

// Presses the menu script's buttons and reads the result back as short strings and lists: visible
// dialogs as letters, visible trucks as indices. Tests call start() first, since the menu pointer
// is null until the scene has been built. They then set panels or stored preferences, call the
// script and compare dialogs, preferences, opened links and click counts. Effects that show up in
// a later frame need an engine step before the check.
class Menu : public test::MenuFixture {
 protected:
  // The order must match the letters "mgepn" in shownPanels() and showPanels(), which pair panel
  // and letter by index.
  std::vector<Ref<GameObject>> panels() const {
    return {menu->menuDailog, menu->garageDailog, menu->exitDialog, menu->PrivacyDialog,
            menu->NotEnoughPanelDailog};
  }
  /// Visible panels as letters: m(enu) g(arage) e(xit) p(rivacy) n(ot enough).
  std::string shownPanels() const {
    std::string out;
    const char letters[] = "mgepn";
    const auto all = panels();
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i]->activeSelf()) out += letters[i];
    return out;
  }
  // Sets all five panels: "me" shows the menu and exit dialogs and hides the other three.
  void showPanels(const std::string& letters) {
    const auto all = panels();
    for (std::size_t i = 0; i < all.size(); ++i)
      all[i]->setActive(letters.find("mgepn"[i]) != std::string::npos);
  }
  std::vector<int> shownTrucks() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < menu->Trucks.size(); ++i)
      if (menu->Trucks[i]->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }
};

TEST_F(Menu, FirstFrameOpensTheMenuDialogAndShowsTheStoredTruck) {
  const struct {
    std::optional<int> car;
    // Truck 2 is in each row because the fixture shows it itself. No stored car counts as 0, while
    // -1 and 16 lie outside the indices 0 to 15 and add no truck.
    std::vector<int> shown;
  } cases[] = {{std::nullopt, {0, 2}}, {0, {0, 2}}, {5, {2, 5}}, {15, {2, 15}}, {-1, {2}}, {16, {2}}};
  start();
  for (const auto& c : cases) {
    if (c.car)
      prefs().setInt(keys::car, *c.car);
    else
      prefs().deleteKey(keys::car);
    // The scene is loaded anew for each row, so that a fresh menu reads the stored car.
    engine.scenes().loadScene("Menu");
    engine.step(0.016);
    engine.step(0.016);
    EXPECT_EQ(shownTrucks(), c.shown) << "car " << c.car.value_or(-100);
    EXPECT_EQ(shownPanels(), "m");
  }
}

TEST_F(Menu, CoinDisplayStartsAt20000AndACoinGrantAddsToWhatWasShown) {
  start();
  EXPECT_EQ(menu->CoinText->text(), "20000");
  showPanels("me");
  menu->MyCoinsGet();
  EXPECT_EQ(shownPanels(), "ge") << "a grant opens the garage and leaves the exit question as it was";
  // Nothing was stored before, so the sum starts from the displayed 20000: 20000 + 1000 = 21000.
  EXPECT_EQ(prefs().getInt(keys::coinsReward), 21000);
  EXPECT_EQ(savedOnDisk().count(std::string(keys::coinsReward)), 0u) << "the grant does not save by itself";
  engine.step(0.016);
  EXPECT_EQ(menu->CoinText->text(), "21000");
  EXPECT_EQ(click->timesPlayed(), 0);

  // A value written past the script must show up too, and a lower one replaces the higher.
  prefs().setInt(keys::coinsReward, 500);
  engine.step(0.016);
  EXPECT_EQ(menu->CoinText->text(), "500");
}

TEST_F(Menu, EachButtonMovesBetweenTheDialogsAndClicks) {
  const struct {
    const char* name;
    void (MenuScript::*press)();
    const char* before;
    // The start state tells what a button leaves alone: okBtnScript turns "gepn" into "me", so it
    // closes g, p and n, opens m and does not touch e. BackBtnScript only adds g.
    const char* after;
  } cases[] = {
      {"playBtnScript", &MenuScript::playBtnScript, "m", "g"},
      {"privacyBtnScript", &MenuScript::privacyBtnScript, "m", "p"},
      {"QuitBtnScript", &MenuScript::QuitBtnScript, "m", "e"},
      {"noBtnScript", &MenuScript::noBtnScript, "e", "m"},
      {"okBtnScript", &MenuScript::okBtnScript, "gepn", "me"},
      {"BackBtnScript", &MenuScript::BackBtnScript, "mepn", "mgepn"},
      {"oknotEnoughBtnSript", &MenuScript::oknotEnoughBtnSript, "gn", "gn"},
  };
  start();
  for (const auto& c : cases) {
    showPanels(c.before);
    // The counter runs on through all rows, so each row compares the difference.
    const int clicks = click->timesPlayed();
    // std::invoke: a call through .* draws a false alignment report from this compiler's UBSan.
    std::invoke(c.press, *menu);
    EXPECT_EQ(shownPanels(), c.after) << c.name;
    EXPECT_EQ(click->timesPlayed() - clicks, c.press == &MenuScript::oknotEnoughBtnSript ? 0 : 1) << c.name;
  }
}

TEST_F(Menu, LinksOpenTheSuppliedPagesAndYesQuits) {
  start();
  menu->moreBtnScript();
  menu->rateBtnScript();
  EXPECT_EQ(device->openedLinks(),
            (std::vector<std::string>{settings->developerPageLink, settings->storePageLink}));
  EXPECT_FALSE(device->quitRequested());
  menu->yesBtnScript();
  EXPECT_TRUE(device->quitRequested());
  EXPECT_EQ(click->timesPlayed(), 3);
  menu->playReward();
  EXPECT_EQ(menu->rewardAud->timesPlayed(), 1);
}

TEST_F(Menu, WipeDeletesEveryKeySoTheMenuShowsTheStartingBalance) {
  prefs().setInt(keys::coinsReward, 500);
  prefs().setInt(keys::carPurchased(4), 1);
  start();
  menu->playerprefsdelete();
  EXPECT_TRUE(prefs().snapshot().empty());
  engine.step(0.016);
  EXPECT_EQ(menu->CoinText->text(), "20000");
}

TEST_F(Menu, LevelsGetCountsUnlockAndReloadsTheMenu) {
  start();
  menu->My_levelsGet();
  // The step lets the reload happen, after which menu points at the new script and the second call
  // goes to that one.
  engine.step(0.016);
  menu->My_levelsGet();
  engine.step(0.016);
  EXPECT_EQ(prefs().getInt(keys::unlock), 2);
  // One build from start() and one for each of the two calls.
  EXPECT_EQ(menuBuilds, 3);
}

}  // namespace
}  // namespace lh
