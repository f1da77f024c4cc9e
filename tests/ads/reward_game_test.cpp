// The drive's reward router: its first-frame keys and counters, the offer count, the pause reset,
// the network chosen for each configuration (uny through the simulator), and its audio step.
#include "ads/reward_game.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ads/ad_controller.hpp"
#include "ads/ad_shower.hpp"
#include "ads/drive_reward_managers.hpp"
#include "core/keys.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/ui/widgets.hpp"
#include "support/game_fixture.hpp"

namespace lh {
namespace {

using test::kAbsent;

/// Stand-ins for the odel and max drive managers: they count the requests that reach them.
struct OdelDoor : Behaviour, OdelGameRewarded {
  // Stays 0 unless the router picks this door, so one click must leave exactly one door at 1.
  int asked = 0;
  void ShowOdelReward() override { ++asked; }
};
struct MaxDoor : Behaviour, MaxGameRewarded {
  int asked = 0;
  void ShowRewardedAd() override { ++asked; }
};

// Builds a drive scene around one RewardGame and gives the tests pointers to its parts. A request
// enters through the button's listener or a direct ShowReward() call. It then shows up in a door's
// counter, in the simulator's uny statistics or in the log. Keys and the ad controller have to be
// set up before build(), because build() also runs the router's first frame.
class RewardRouter : public test::GameFixture {
 protected:
  // A short simulated ad lets a routed uny show complete within a few frames.
  RewardRouter() { adSim().profile(AdNetwork::Uny).showSeconds = 0.1; }

  /// A router with its three doors and the offer panel; the managers are there only when asked for.
  RewardGame& build(bool managers, int gameSceneValue = 0) {
    // A second call adds a new set of objects beside the old one and points the members at the new
    // set. With managers false the two door pointers are not assigned, so such tests must not read
    // them.
    engine().build([&] {
      panel = &engine().createObject("TimeRewardRewardedPanel");
      Button& watch = engine().createObject("WatchButton", panel).addComponent<Button>();
      GameObject& rewardObj = engine().createObject("RewardObj");
      router = &rewardObj.addComponent<RewardGame>();
      // Set before the first frame runs, because that frame raises this field and stores the
      // result.
      router->gameScene = gameSceneValue;
      GameObject& odel = engine().createObject("GameAdOdel");
      GameObject& max = engine().createObject("MaxManagerGame");
      if (managers) {
        odelDoor = &odel.addComponent<OdelDoor>();
        maxDoor = &max.addComponent<MaxDoor>();
      }
      GameObject& uny = engine().createObject("AdShower");
      uny.addComponent<AdShower>();
      // The router gets the objects, not the components on them, so a scene can have the object
      // while its manager is absent. MissingManager relies on that.
      router->odelShow = odel;
      router->maxShow = max;
      router->unyShow = uny;
      router->panelRewardTime = *panel;
      // The handle is copied into the listener when the button is made, so a later build() does
      // not redirect an earlier button to the newer router.
      watch.addListener([r = Ref(*router)] { r->ShowReward(); });
      button = &watch;
      music = &engine().createObject("Music").addComponent<AudioSource>();
      music->clip = makeClip("music", 60.0);
    });
    // One frame completes the router's first-frame step, so callers get it with its mirrors read
    // and its keys written.
    frames(1);
    return *router;
  }
  const SimAdStats& uny() { return adSim().stats(AdNetwork::Uny); }

  RewardGame* router = nullptr;
  GameObject* panel = nullptr;
  Button* button = nullptr;
  AudioSource* music = nullptr;
  OdelDoor* odelDoor = nullptr;
  MaxDoor* maxDoor = nullptr;
};

// Key values before the router starts, and the one result that differs between the rows. The other
// expectations are worked out from the inputs in the test body.
struct FirstFrameCase {
  const char* name;
  int menuScene, getRewardGame, counterAd, gameSceneValue;  ///< before (kAbsent: no key)
  int gameScene;                                            ///< stored after
};

void PrintTo(const FirstFrameCase& c, std::ostream* os) { *os << c.name; }

class FirstFrame : public RewardRouter, public ::testing::WithParamInterface<FirstFrameCase> {};

TEST_P(FirstFrame, MarksTheDriveDropsStaleKeysAndCountsTheLoad) {
  const FirstFrameCase& p = GetParam();
  for (auto [key, value] : {std::pair{keys::menuScene, p.menuScene},
                            {keys::getRewardGame, p.getRewardGame},
                            {keys::counterAd, p.counterAd}})
    if (value != kAbsent) prefs().setInt(key, value);
  prefs().setInt(keys::gameScene, 40);  // the mirror is written, the stored value never read
  // Had the stored 40 been read, the count would come out as 41. The expected 1 shows that it
  // starts from the field's own zero.
  prefs().setInt(keys::countLoadGame, 40);
  RewardGame& r = build(true, p.gameSceneValue);

  // An absent key reads as 0 in the mirror, while the store checks below still tell absent from a
  // stored 0.
  auto read = [](int v) { return v == kAbsent ? 0 : v; };
  EXPECT_EQ(r.menuScene, read(p.menuScene));
  EXPECT_EQ(r.getRewardGame, read(p.getRewardGame));
  EXPECT_EQ(r.counterAdLoad, read(p.counterAd));
  // Both keys are gone although the mirrors above hold their old values, so the router reads them
  // before it deletes them.
  EXPECT_EQ(stored(keys::menuScene), kAbsent);
  EXPECT_EQ(stored(keys::getRewardGame), kAbsent);
  EXPECT_EQ(r.gameScene, p.gameScene);
  EXPECT_EQ(onDisk(keys::gameScene), p.gameScene);
  EXPECT_EQ(r.countLoadGame, 1);
  EXPECT_EQ(onDisk(keys::countLoadGame), 1);
  EXPECT_EQ(stored(keys::counterAd), p.counterAd) << "read, not written";
}

// In the last row the mirror starts at 5, so 6 is stored. The other rows start at 0 and store 1,
// whatever the menu left behind.
INSTANTIATE_TEST_SUITE_P(Keys, FirstFrame,
                         ::testing::Values(FirstFrameCase{"FreshInstall", kAbsent, kAbsent, kAbsent, 0, 1},
                                           FirstFrameCase{"FromTheMenu", 2, kAbsent, 3, 0, 1},
                                           FirstFrameCase{"StaleRewardRequest", 2, 4, kAbsent, 0, 1},
                                           FirstFrameCase{"SceneValueOfTheMirror", 2, 1, 1, 5, 6}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(RewardRouter, CreationAsksTheFanNetworkToInitialiseOnce) {
  build(true);
  // The first router is still in the scene here, and the count of initialisation requests must
  // stay at 1 with two of them created.
  build(true);  // the next drive's router
  EXPECT_EQ(adSim().stats(AdNetwork::Fan).initRequests, 1);
}

TEST_F(RewardRouter, OfferCountCarriesOverDrivesUntilTheKeyIsDeleted) {
  std::vector<std::string> counted;
  // One drive: build a router, count one offer, collect the lines that logged, then destroy the
  // router. The field dies with it, so only the stored key can carry the count to the next drive.
  auto drive = [&] {
    RewardGame& r = build(true);
    // Drops the lines logged while building, so that the next take holds just what the count
    // itself writes.
    logs().takeSinceMark();
    r.countBtnRewardClick();
    for (const auto& line : logs().takeSinceMark()) counted.push_back(line.text);
    engine().destroy(r.gameObject());
    frames(1);
  };
  drive();
  drive();
  EXPECT_EQ(onDisk(keys::counterAd), 2);
  prefs().deleteKey(keys::counterAd);  // what a new checkStart does
  drive();
  // The first drive finds no key and logs 1, the second reads 1 and logs 2. After the deletion the
  // third starts from nothing and logs 1 again.
  EXPECT_EQ(counted, (std::vector<std::string>{"1", "2", "1"}));
}

TEST_F(RewardRouter, CountPauseGameResetsTheKeyAndSaves) {
  RewardGame& r = build(true);
  prefs().setInt(keys::getPauseGame, 3);
  // Field and key both start at 3, so a reset that reached just one of them would fail a check
  // below.
  r.getPauseGame = 3;
  r.countPauseGame();
  EXPECT_EQ(r.getPauseGame, 0);
  EXPECT_EQ(onDisk(keys::getPauseGame), 0);
}

enum class Door { Odel, Max, Uny };

// A configuration document and the one door it must lead to. The test expects 1 at that door and 0
// at the other two.
struct RouteCase {
  const char* name;
  const char* document;
  Door door;
};

void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class Routing : public RewardRouter, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(Routing, ShowRewardAsksTheNetworkTheConfigurationPicks) {
  const RouteCase& p = GetParam();
  addConfiguredController(p.document);
  // Waits for both uny placements to fill, so a route to uny has an ad to show. With the document
  // "[]" there is no record and no load to wait for, so the second condition ends the wait.
  ASSERT_TRUE(
      runUntil([&] { return uny().loadsFilled >= 2 || !AdController::Instance(engine())->GetAdInfo(); }));
  build(true);
  logs().takeSinceMark();

  ASSERT_TRUE(button->click());
  // With no uny request both counts are 0 and this holds at once. With one, it waits for the ad to
  // complete.
  ASSERT_TRUE(runUntil([&] { return uny().showsCompleted == uny().showRequests; }));

  EXPECT_EQ(odelDoor->asked, p.door == Door::Odel ? 1 : 0);
  EXPECT_EQ(maxDoor->asked, p.door == Door::Max ? 1 : 0);
  EXPECT_EQ(uny().showRequests, p.door == Door::Uny ? 1 : 0);
  EXPECT_EQ(logged("uny Show"), p.door == Door::Uny);
}

// Every document with a switched-on uny network, so a wrong turn to it would show.
INSTANTIATE_TEST_SUITE_P(
    Configurations, Routing,
    ::testing::Values(
        RouteCase{"Absent", "[]", Door::Odel},
        RouteCase{"AllOff", R"({"showAd":1,"androidGameId":1})", Door::Odel},
        RouteCase{"Odel", R"({"showAd":1,"androidGameId":1,"odelReward":1})", Door::Odel},
        RouteCase{"OdelBeforeMaxAndUny",
                  R"({"showAd":1,"androidGameId":1,"odelReward":1,"maxOn":1,"unyBckup":1})", Door::Odel},
        RouteCase{"Max", R"({"showAd":1,"androidGameId":1,"maxOn":1})", Door::Max},
        RouteCase{"MaxBeforeUny", R"({"showAd":1,"androidGameId":1,"maxOn":1,"unyBckup":1})", Door::Max},
        RouteCase{"Uny", R"({"showAd":1,"androidGameId":1,"unyBckup":1})", Door::Uny},
        RouteCase{"UnyPastOtherValues",
                  R"({"showAd":1,"androidGameId":1,"odelReward":2,"maxOn":-1,"unyBckup":1})", Door::Uny},
        RouteCase{"OnlyExactlyOneCounts",
                  R"({"showAd":1,"androidGameId":1,"odelReward":2,"maxOn":2,"unyBckup":2})", Door::Odel}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The last field names the object whose missing component must appear in the log, which also tells
// which route was tried.
struct MissingCase {
  const char* name;
  const char* document;
  const char* object;
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class MissingManager : public RewardRouter, public ::testing::WithParamInterface<MissingCase> {};

// A scene whose manager objects carry nothing: the request stops there, nothing is shown, and the
// request is not counted, so the offer's audio stays muted.
TEST_P(MissingManager, IsLoggedShowsNothingAndLeavesTheRequestUncounted) {
  const MissingCase& p = GetParam();
  addConfiguredController(p.document);
  build(false);
  // The click still reports true, because the button did run its handler. The failure shows in the
  // log line instead.
  ASSERT_TRUE(button->click());
  EXPECT_TRUE(
      logged(std::string("missing reference in button handler of TimeRewardRewardedPanel/WatchButton: "
                         "no such component on ") +
             p.object));
  // Gives a wrongly started uny show time to be counted, and the router's audio step several
  // frames in which it could unmute.
  frames(30);
  EXPECT_EQ(uny().showRequests, 0);
  EXPECT_TRUE(music->mute) << "muted while the panel is up, and never unmuted";
}

INSTANTIATE_TEST_SUITE_P(
    Configurations, MissingManager,
    ::testing::Values(MissingCase{"Absent", "[]", "GameAdOdel"},
                      MissingCase{"AllOff", R"({"showAd":1,"androidGameId":1})", "GameAdOdel"},
                      MissingCase{"Max", R"({"showAd":1,"androidGameId":1,"maxOn":1})", "MaxManagerGame"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(RewardRouter, AudioIsLeftAloneUntilTheFirstRequest) {
  addConfiguredController("[]");
  build(true);
  // Tries both values, since a router that forced the music either way would pass with one of them
  // by luck.
  for (bool mute : {true, false}) {
    music->mute = mute;
    frames(3);
    EXPECT_EQ(music->mute, mute);
  }
}

TEST_F(RewardRouter, AfterARequestEveryFrameEndsUnmuted) {
  addConfiguredController("[]");
  build(true);
  // The document "[]" leads to the odel door, which is present here, so the request goes through
  // and is counted. That count is what lets the audio step unmute.
  router->ShowReward();
  // The panel is tried both ways because a visible panel mutes the music before a request. After
  // one, the frame must end unmuted even with the panel up.
  for (bool panelUp : {true, false}) {
    SCOPED_TRACE(panelUp ? "panel shown" : "panel hidden");
    panel->setActive(panelUp);
    music->mute = true;  // the player muted it, or the offer did
    frames(1);
    EXPECT_FALSE(music->mute);
  }
}

}  // namespace
}  // namespace lh
