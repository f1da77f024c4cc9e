// The garage: opening on truck 0, browsing, the truck view of locked and unlocked trucks, purchases, go.
#include "garage/garage_updation.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>

#include "core/keys.hpp"
#include "support/script_fixture.hpp"

namespace lh {
namespace {

// Runs the garage script on a hand-built screen of 16 trucks and 15 buy buttons, then checks what
// is shown, played and stored after each press. The garage opens while the fixture is being built,
// so a test starts on truck 0 with no frame run. State lives in two places: the active flags of
// the objects, which the helpers read back as truck numbers, and the prefs, which hold balances
// and unlocks. Switching the garage object off and on opens it again.
class Garage : public test::ScriptFixture {
 protected:
  Garage() {
    // GoButton switches to a scene of this name, so it has to be registered before that test runs.
    engine.scenes().registerScene("Game", 1, [](Engine& e) { e.createObject("Road"); });
    engine.build([&] {
      GameObject& self = object("Garage");
      // Not handed to the script through a field, yet the tests count its plays as the garage's
      // clicks. It therefore has to sit on the garage's own object.
      click = &sound(self);
      garage = &self.addComponent<garageUpdation>();
      garage->screen.menuDailog = object("MenuDialog", false);
      // The dialog is the script's own object, so hiding the dialog also switches the script's
      // object off.
      garage->screen.garageDailog = self;
      garage->screen.NotEnoughPriceDailog = object("NotEnough", false);
      garage->screen.leftbutton = object("Left");
      // The right arrow and Go start hidden, so the opening test proves that the script shows
      // them.
      garage->screen.rightbutton = object("Right", false);
      garage->screen.nextbutton = object("Go", false);
      // The showroom is its own object tree; the trucks start as the scene left them.
      showroom = &object("Showroom");
      garage->screen.Trucks = objects("Truck", 16, true, showroom);
      // One fewer than the trucks, as truck 0 is not for sale: button i sells truck i + 1.
      garage->screen.PurchaseButtons = objects("Buy", 15);
      garage->successUnlock = sound(object("Success"));
      garage->failUnlock = sound(object("Fail"));
    });
  }

  // Reads each truck's own flag, so a hidden showroom does not count as no truck. Returns -1 when
  // none is on; with several on, the check fails and the last one is returned.
  int onDisplay() const {
    int shown = -1;
    for (std::size_t i = 0; i < garage->screen.Trucks.size(); ++i) {
      if (!garage->screen.Trucks[i]->activeSelf()) continue;
      EXPECT_EQ(shown, -1) << "more than one truck on display";
      shown = static_cast<int>(i);
    }
    return shown;
  }
  /// The buy buttons shown, by truck number.
  std::vector<int> buyButtonsShown() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < garage->screen.PurchaseButtons.size(); ++i)
      if (garage->screen.PurchaseButtons[i]->activeSelf()) out.push_back(static_cast<int>(i) + 1);
    return out;
  }
  // Presses the arrows as a player would, so each step also plays a click: from truck 0,
  // browseTo(7) adds 7. The target must be 0 to 15, because the row stops at its ends and the loop
  // would not finish.
  void browseTo(int truck) {
    while (onDisplay() < truck) garage->right();
    while (onDisplay() > truck) garage->left();
  }
  bool shown(const Ref<GameObject>& o) const { return o->activeSelf(); }

  garageUpdation* garage = nullptr;
  AudioSource* click = nullptr;
  GameObject* showroom = nullptr;
};

TEST_F(Garage, OpensOnTruckZeroWithGoAndTheRightArrowWhateverCarHolds) {
  prefs().setInt(keys::car, 7);
  // The first pass checks the opening made by the fixture, before car became 7. The second opens
  // with that key set and after truck 4 was on display, so neither may decide the truck shown.
  for (int opening = 0; opening < 2; ++opening) {
    EXPECT_EQ(onDisplay(), 0);
    EXPECT_FALSE(shown(garage->screen.leftbutton));
    EXPECT_TRUE(shown(garage->screen.rightbutton));
    EXPECT_TRUE(shown(garage->screen.nextbutton));
    EXPECT_TRUE(buyButtonsShown().empty());
    browseTo(4);
    garage->gameObject().setActive(false);
    garage->gameObject().setActive(true);
  }
}

TEST_F(Garage, TruckViewShowsBuyOrGoAsTheUnlockKeySays) {
  const struct {
    std::optional<int> key;
    // A positive value unlocks; an absent key, 0 and a negative value leave the truck locked.
    bool unlocked;
  } cases[] = {{std::nullopt, false}, {0, false}, {-1, false}, {1, true}, {5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key ? std::to_string(*c.key) : "absent");
    if (c.key)
      prefs().setInt(keys::carPurchased(3), *c.key);
    else
      prefs().deleteKey(keys::carPurchased(3));
    // The key is changed while truck 0 is on display, so the view of truck 3 is worked out afresh
    // on arrival. Each case ends back on truck 0 for the next.
    browseTo(3);
    EXPECT_EQ(onDisplay(), 3);
    EXPECT_EQ(shown(garage->screen.nextbutton), c.unlocked);
    EXPECT_EQ(buyButtonsShown(), c.unlocked ? std::vector<int>{} : std::vector<int>{3});
    browseTo(0);
    EXPECT_TRUE(shown(garage->screen.nextbutton)) << "truck 0 is always owned";
    EXPECT_TRUE(buyButtonsShown().empty());
  }
}

TEST_F(Garage, ArrowsStayAfterBrowsingAndTheRowDoesNotWrap) {
  garage->left();
  EXPECT_EQ(click->timesPlayed(), 1) << "left on truck 0 clicks";
  EXPECT_EQ(onDisplay(), 0);
  EXPECT_FALSE(shown(garage->screen.leftbutton)) << "and changes nothing";

  garage->right();
  garage->left();
  EXPECT_EQ(onDisplay(), 0);
  // The left arrow was hidden at the opening, but once browsing has shown it, it stays, even on
  // truck 0.
  EXPECT_TRUE(shown(garage->screen.leftbutton));
  EXPECT_TRUE(shown(garage->screen.rightbutton));

  browseTo(15);
  const std::vector<int> buyAt15 = buyButtonsShown();
  const int clicks = click->timesPlayed();
  garage->right();
  EXPECT_EQ(click->timesPlayed(), clicks + 1);
  EXPECT_EQ(onDisplay(), 15);
  EXPECT_EQ(buyButtonsShown(), buyAt15);
  EXPECT_TRUE(shown(garage->screen.leftbutton));
  EXPECT_TRUE(shown(garage->screen.rightbutton));
}

TEST_F(Garage, FlatPurchaseSpendsTheBalanceTheMenuShows) {
  const struct {
    std::optional<int> balance;
    bool bought;
    int after;
  } cases[] = {{999, false, 999}, {1000, true, 0}, {std::nullopt, true, 19000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.balance ? std::to_string(*c.balance) : "absent");
    prefs().deleteAll();
    if (c.balance) prefs().setInt(keys::coinsReward, *c.balance);
    garage->screen.NotEnoughPriceDailog->setActive(false);
    browseTo(2);
    // The play counts run on through the cases, so each case compares with its own starting count.
    const int success = garage->successUnlock->timesPlayed();
    const int fail = garage->failUnlock->timesPlayed();

    garage->purchaseFtns1(2);
    EXPECT_EQ(prefs().getInt(keys::coinsReward, -1), c.after);
    EXPECT_EQ(prefs().getInt(keys::carPurchased(2)), c.bought ? 1 : 0);
    EXPECT_EQ(shown(garage->screen.nextbutton), c.bought);
    EXPECT_EQ(buyButtonsShown(), c.bought ? std::vector<int>{} : std::vector<int>{2});
    EXPECT_EQ(garage->successUnlock->timesPlayed() - success, c.bought ? 1 : 0);
    EXPECT_EQ(garage->failUnlock->timesPlayed() - fail, c.bought ? 0 : 1);
    EXPECT_EQ(shown(garage->screen.NotEnoughPriceDailog), !c.bought);
    EXPECT_TRUE(shown(garage->screen.garageDailog)) << "the dialog comes up over the garage";
    EXPECT_EQ(onDisplay(), 2);
  }
}

// The price here is the truck number times 1000, taken from coins rather than coinsReward. Both
// methods must give the same results.
TEST_F(Garage, GradedPurchasesSpendTheStoreCredit) {
  for (auto buy : {&garageUpdation::purchaseIAP, &garageUpdation::purchaseIAPSuc}) {
    prefs().deleteAll();
    // Reopening brings back truck 0 from the emptied store. The second pass needs it as well,
    // since the first ended with the garage and every truck hidden.
    garage->gameObject().setActive(false);
    garage->gameObject().setActive(true);
    browseTo(15);
    // std::invoke: a call through .* draws a false alignment report from this compiler's UBSan.
    std::invoke(buy, *garage, 15);
    EXPECT_EQ(prefs().getInt(keys::coins), 185000) << "200000 less 15 × 1000";
    EXPECT_EQ(prefs().getInt(keys::carPurchased(15)), 1);
    EXPECT_TRUE(shown(garage->screen.nextbutton));
    EXPECT_TRUE(buyButtonsShown().empty());
    EXPECT_FALSE(prefs().hasKey(keys::coinsReward)) << "the shown balance is not touched";

    // One coin short of truck 14's price, 14 × 1000.
    prefs().setInt(keys::coins, 13999);
    browseTo(14);
    std::invoke(buy, *garage, 14);
    EXPECT_EQ(prefs().getInt(keys::coins), 13999);
    EXPECT_FALSE(prefs().hasKey(keys::carPurchased(14)));
    EXPECT_FALSE(shown(garage->screen.garageDailog)) << "too few coins replace the garage";
    EXPECT_TRUE(shown(garage->screen.NotEnoughPriceDailog));
    EXPECT_EQ(onDisplay(), -1) << "and hide every truck";
    EXPECT_EQ(garage->successUnlock->timesPlayed() + garage->failUnlock->timesPlayed(), 0) << "silently";
    garage->screen.NotEnoughPriceDailog->setActive(false);
  }
}

TEST_F(Garage, PaidUnlockLastsOnlyForTheCurrentView) {
  browseTo(6);
  garage->purchaseIAPSucPaid(6);
  EXPECT_TRUE(shown(garage->screen.nextbutton));
  EXPECT_TRUE(buyButtonsShown().empty());
  // Leaving and returning makes the garage read the unlock key again. The paid unlock had only
  // changed the buttons on screen, so truck 6 is for sale once more.
  browseTo(5);
  browseTo(6);
  EXPECT_FALSE(shown(garage->screen.nextbutton));
  EXPECT_EQ(buyButtonsShown(), std::vector<int>{6});
}

TEST_F(Garage, ATruckNumberWithoutABuyButtonIsRefusedBeforeAnythingChanges) {
  // The numbers just outside the sellable range of 1 to 15.
  for (int number : {0, 16}) {
    EXPECT_THROW(garage->purchaseFtns1(number), std::out_of_range);
    EXPECT_THROW(garage->purchaseIAP(number), std::out_of_range);
    EXPECT_THROW(garage->purchaseIAPSucPaid(number), std::out_of_range);
  }
  // An empty store shows that the refusal came before any write, and also that opening the garage
  // writes no keys.
  EXPECT_TRUE(prefs().snapshot().empty());
  EXPECT_EQ(garage->successUnlock->timesPlayed() + garage->failUnlock->timesPlayed(), 0);
}

TEST_F(Garage, GoStoresTheTruckOnDisplayAndSwitchesToTheDrive) {
  browseTo(7);
  // A showroom hidden by a loading screen keeps the choice.
  showroom->setActive(false);
  garage->GoButton();
  EXPECT_EQ(prefs().getInt(keys::car, -1), 7);
  EXPECT_FALSE(savedOnDisk().count(std::string(keys::car))) << "no save of its own";
  EXPECT_FALSE(shown(garage->screen.garageDailog));
  EXPECT_EQ(onDisplay(), -1);
  // Seven presses of the right arrow and one of Go.
  EXPECT_EQ(click->timesPlayed(), 8);
  // The new scene is looked for after one engine step, not straight after the press.
  engine.step(0.016);
  EXPECT_EQ(engine.scenes().activeScene().name, "Game");
}

TEST_F(Garage, BackReturnsToTheMenuDialog) {
  garage->BackButton();
  EXPECT_TRUE(shown(garage->screen.menuDailog));
  EXPECT_FALSE(shown(garage->screen.garageDailog));
  EXPECT_EQ(click->timesPlayed(), 1);
}

}  // namespace
}  // namespace lh
