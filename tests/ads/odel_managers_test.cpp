// The odel network's three managers against the simulated network: what each show operation asks
// when an ad is loaded or not, the backup counter, the rewards, the drive's pause guard and the
// listener lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ads/ad_shower.hpp"
#include "ads/game_ad_odel.hpp"
#include "ads/max_manager_game.hpp"
#include "ads/odel_ad_shower.hpp"
#include "ads/odel_manager.hpp"
#include "core/keys.hpp"
#include "network_fixture.hpp"
#include "platform/device/device.hpp"
#include "platform/settings/settings.hpp"

namespace lh {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::Not;

using test::kAbsent;

// These tests build the menu, drive or standalone odel manager with its backups, ask it for an ad
// and compare the log, each network's show counts, the rewards and the saved keys. The constructor
// brings the backup networks up first, then a builder creates one manager and waits for its first
// odel loads. A test that wants odel to have no ad must therefore switch its fill off before
// calling the builder. Switching it off afterwards leaves the held ad in place and affects the
// next load.
class OdelTest : public test::NetworkFixture {
 protected:
  // The controller comes first, then the max key before the max start, and the wait at the end
  // lets both backups load. A backup without an ad could not show one when odel has none.
  OdelTest() {
    addConfiguredController(R"({"showAd":1,"androidGameId":1})");
    // The drive's backup needs the max SDK up, as the menu leaves it.
    ads().max().setSdkKey(game().settings().maxSdkKey);
    ads().max().initializeSdk();
    run(1.5);  // uny and max are up and have loaded
  }

  /// The scene's odel manager, set up as its scene sets it, after its first loads are answered.
  OdelAdShower& menuManager() {
    // All references are set inside the batch, before the manager wakes and starts loading. The
    // coin counter stands in for the menu screen, and the AdShower object is the backup for
    // requests that odel cannot serve.
    engine().build([&] {
      coins = &engine().createObject("MenuManager").addComponent<test::CoinCounter>();
      GameObject& uny = engine().createObject("AdShower");
      uny.addComponent<AdShower>();
      GameObject& object = engine().createObject("OdelAdShower");
      success = &object.addComponent<AudioSource>();
      success->clip = makeClip("success", 0.5);
      menu = &object.addComponent<OdelAdShower>();
      menu->coinsUpdate = coins->gameObject();
      menu->successUnlock = *success;
      menu->AdObjUny = uny;
    });
    run(1.1);
    return *menu;
  }
  // The backups form a chain here: the drive manager falls back to the max manager, which has the
  // uny object as its own. Both managers point to the same time counter, so a reward is counted
  // there whichever of them pays it.
  GameAdOdel& driveManager() {
    engine().build([&] {
      time = &engine().createObject("GameManager").addComponent<test::TimeCounter>();
      GameObject& uny = engine().createObject("AdShower");
      uny.addComponent<AdShower>();
      GameObject& maxObject = engine().createObject("MaxManagerGame");
      auto& max = maxObject.addComponent<MaxManagerGame>();
      max.unyShow = uny;
      max.gameManager = time->gameObject();
      drive = &engine().createObject("GameAdOdel").addComponent<GameAdOdel>();
      drive->backupAdMax = maxObject;
      drive->gameManager = time->gameObject();
    });
    run(1.1);
    return *drive;
  }
  // Nothing is wired to this manager, neither a backup nor a reward receiver.
  OdelManager& standalone() {
    OdelManager& made = add<OdelManager>("OdelManager");
    run(1.1);
    return made;
  }
  /// The lines since the last call that tell which way a request went.
  std::vector<std::string> route() {
    std::vector<std::string> kept;
    for (const std::string& line : newLines())
      if (line == "Odel success!" || line == "Odel fail" || line == "uny Show") kept.push_back(line);
    return kept;
  }

  // These pointers stay null until menuManager() fills menu, coins and success, or driveManager()
  // fills drive and time. The engine owns the objects.
  OdelAdShower* menu = nullptr;
  GameAdOdel* drive = nullptr;
  test::CoinCounter* coins = nullptr;
  test::TimeCounter* time = nullptr;
  AudioSource* success = nullptr;
};

// Declared ahead because ShowCase stores a function that takes a Show, while Show itself is
// parameterised by ShowCase.
class Show;

struct ShowCase {
  const char* name;
  std::function<void(Show&)> request;
  // False switches off odel's fill for this case's kind before the manager is built.
  bool odelLoaded;
  // The kind whose shows are counted on every network; it must match what the request asks for.
  AdKind kind;
  std::vector<std::string> route;
  std::optional<AdNetwork> shownBy;  ///< none: nothing is shown
};

// GoogleTest finds this by argument lookup and prints the case name in place of the raw bytes.
void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

// The helpers are public because the lambdas in the case table call them from outside the class.
// Each builds its manager, which waits for the first loads, and then runs the operation at once.
class Show : public OdelTest, public testing::WithParamInterface<ShowCase> {
 public:
  void menuRequest(void (OdelAdShower::*op)()) { (menuManager().*op)(); }
  void driveRequest(void (GameAdOdel::*op)()) { (driveManager().*op)(); }
  void standaloneRequest(void (OdelManager::*op)()) { (standalone().*op)(); }
};

TEST_P(Show, AskTheOdelAdWhenLoadedElseTheBackup) {
  const ShowCase& c = GetParam();
  // This has to come before the request, since the request also builds the manager and triggers
  // its loads.
  if (!c.odelLoaded) adSim().profile(AdNetwork::Odel).setFill(c.kind, false);
  std::vector<int> before;
  // The constructor has already run the networks, so the test compares against a starting count,
  // not against zero.
  for (AdNetwork n : kAdNetworks) before.push_back(kind(n, c.kind).shows);
  newLines();
  c.request(*this);
  EXPECT_THAT(route(), ElementsAreArray(c.route));
  // Exactly one network may gain a show. For MenuRewardToUny the difference is 1 for uny and 0 for
  // the others. An empty shownBy equals no network, so every difference must then be 0.
  for (std::size_t i = 0; i < kAdNetworks.size(); ++i)
    EXPECT_EQ(kind(kAdNetworks[i], c.kind).shows - before[i], kAdNetworks[i] == c.shownBy ? 1 : 0)
        << adNetworkName(kAdNetworks[i]);
}

const std::vector<std::string> kOdelShows{"Odel success!"};
// The order matters: the backup logs its line before the manager reports that odel had nothing.
const std::vector<std::string> kUnyBackup{"uny Show", "Odel fail"};
// Shared by the drive cases that go to max and the standalone case that goes nowhere. The log
// cannot tell them apart; shownBy does.
const std::vector<std::string> kOdelFails{"Odel fail"};

// Menu requests fall back to uny, drive requests to max, and the standalone manager has no
// fallback. The last lambda makes the case name part of the test name, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Requests, Show,
    testing::Values(
        ShowCase{"MenuRewardLoaded", [](Show& show) { show.menuRequest(&OdelAdShower::ShowOdelReward); },
                 true, AdKind::Rewarded, kOdelShows, AdNetwork::Odel},
        ShowCase{"MenuRewardToUny", [](Show& show) { show.menuRequest(&OdelAdShower::ShowOdelReward); },
                 false, AdKind::Rewarded, kUnyBackup, AdNetwork::Uny},
        ShowCase{"MenuRewardedAdsToUny", [](Show& show) { show.menuRequest(&OdelAdShower::ShowRewardedAds); },
                 false, AdKind::Rewarded, kUnyBackup, AdNetwork::Uny},
        ShowCase{"MenuCoinsLoaded", [](Show& show) { show.menuRequest(&OdelAdShower::ShowOdelRewardCoins); },
                 true, AdKind::Rewarded, kOdelShows, AdNetwork::Odel},
        ShowCase{"MenuCoinsToUny", [](Show& show) { show.menuRequest(&OdelAdShower::ShowOdelRewardCoins); },
                 false, AdKind::Rewarded, kUnyBackup, AdNetwork::Uny},
        ShowCase{"MenuInterLoaded", [](Show& show) { show.menuRequest(&OdelAdShower::ShowOdelInter); }, true,
                 AdKind::Interstitial, kOdelShows, AdNetwork::Odel},
        ShowCase{"MenuInterToUny", [](Show& show) { show.menuRequest(&OdelAdShower::ShowInterAds); }, false,
                 AdKind::Interstitial, kUnyBackup, AdNetwork::Uny},
        ShowCase{"DriveRewardLoaded", [](Show& show) { show.driveRequest(&GameAdOdel::ShowRewardedAds); },
                 true, AdKind::Rewarded, kOdelShows, AdNetwork::Odel},
        ShowCase{"DriveRewardToMax", [](Show& show) { show.driveRequest(&GameAdOdel::ShowOdelRewardItem); },
                 false, AdKind::Rewarded, kOdelFails, AdNetwork::Max},
        ShowCase{"DriveInterToMax", [](Show& show) { show.driveRequest(&GameAdOdel::ShowOdelInter); }, false,
                 AdKind::Interstitial, kOdelFails, AdNetwork::Max},
        ShowCase{"StandaloneRewardLoaded",
                 [](Show& show) { show.standaloneRequest(&OdelManager::ShowOdelReward); }, true,
                 AdKind::Rewarded, kOdelShows, AdNetwork::Odel},
        ShowCase{"StandaloneInterHasNoBackup",
                 [](Show& show) { show.standaloneRequest(&OdelManager::ShowOdelInter); }, false,
                 AdKind::Interstitial, kOdelFails, std::nullopt}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(OdelTest, EachRewardedRequestToUnyRaisesTheObjectsOwnCount) {
  adSim().profile(AdNetwork::Odel).setFill(AdKind::Rewarded, false);
  menuManager();
  menu->ShowOdelReward();
  EXPECT_EQ(onDisk(keys::getBackupReward), 1);
  // Removes the stored key but not the count held in the object, so the next request saves 2 and
  // not 1.
  menu->deletedPrefReward();
  EXPECT_FALSE(prefs().hasKey(keys::getBackupReward));
  menu->ShowOdelReward();
  EXPECT_EQ(onDisk(keys::getBackupReward), 2) << "the mirror counts on, whatever the key held";
  menu->ShowOdelRewardCoins();
  EXPECT_EQ(onDisk(keys::getBackupReward), 2) << "the coin request leaves it alone";
  // Two reward requests and one coin request: the coin request did reach uny, although it left the
  // count alone.
  EXPECT_EQ(kind(AdNetwork::Uny, AdKind::Rewarded).shows, 3);
}

TEST_F(OdelTest, AFinishedMenuVideoPaysCoinsWithTheSoundAndASkippedOnePaysNothing) {
  menuManager();
  newLines();
  menu->ShowOdelReward();
  // One second covers the 0.2-second video, its reward and the next load. That load matters, as
  // the skipped video below needs an ad to show.
  run(1.0);
  EXPECT_EQ(coins->paid, 1);
  EXPECT_EQ(success->timesPlayed(), 1);
  EXPECT_THAT(newLines(),
              testing::IsSupersetOf({"Video shown", "Reward: 1 coins", "Video closed", "Video loaded"}));
  EXPECT_FALSE(prefs().hasKey(keys::getReward)) << "odel pays directly, with no mailbox";

  adSim().profile(AdNetwork::Odel).showOutcome = ShowOutcome::Skipped;
  menu->ShowOdelRewardCoins();
  run(1.0);
  // Still the one coin payment from the finished video; a skipped one closes without a reward
  // line.
  EXPECT_EQ(coins->paid, 1);
  const std::vector<std::string> lines = newLines();
  EXPECT_THAT(lines, Contains("Video closed"));
  EXPECT_THAT(lines, Not(Contains(testing::StartsWith("Reward: "))));
}

TEST_F(OdelTest, ListenerLinesOfInterstitialsAndFailures) {
  menuManager();
  newLines();
  menu->ShowOdelInter();
  run(1.0);
  EXPECT_THAT(newLines(),
              testing::IsSupersetOf({"Interstitial opened", "Interstitial closed", "Interstitial loaded"}));
  // The ads already held are used for the two shows, which fail. The loads that follow then find
  // no fill, so each kind logs a failed show as well as a failed load.
  adSim().profile(AdNetwork::Odel).showOutcome = ShowOutcome::Failed;
  adSim().profile(AdNetwork::Odel).setFill(AdKind::Rewarded, false);
  adSim().profile(AdNetwork::Odel).setFill(AdKind::Interstitial, false);
  menu->ShowOdelReward();
  menu->ShowOdelInter();
  run(1.0);
  EXPECT_THAT(newLines(), testing::IsSupersetOf({"Video show failed", "Video failed",
                                                 "Interstitial show failed", "Interstitial failed"}));
  EXPECT_EQ(coins->paid, 0);
}

// One starting value of the pause key with the expected grant and the value left on disk.
struct PauseCase {
  const char* name;
  int getPauseGame;  ///< before the video finishes; kAbsent: no key
  int granted;
  int after;  ///< on disk afterwards
};

void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

class DrivePause : public OdelTest, public testing::WithParamInterface<PauseCase> {};

// A positive value withholds the reward and is reset: 2 grants nothing and leaves 0. Zero, a
// negative value or no key lets the reward through and leaves the key as it was. The value is
// written before the request and still counts at the end, so the request itself does not clear it.
TEST_P(DrivePause, AResumeSinceTheRequestTakesTheTimeRewardAway) {
  const PauseCase& c = GetParam();
  driveManager();
  if (c.getPauseGame != kAbsent) prefs().setInt(keys::getPauseGame, c.getPauseGame);
  // The check below reads the disk, so the starting value has to be saved; otherwise a key the
  // manager never touches would look absent.
  prefs().save();
  newLines();
  drive->ShowOdelReward();
  run(1.0);
  EXPECT_EQ(time->granted, c.granted);
  EXPECT_EQ(onDisk(keys::getPauseGame), c.after);
  // Value() turns the match into a bool, so the reward line must be logged exactly when the time
  // is granted. A withheld reward leaves no such line.
  EXPECT_EQ(testing::Value(newLines(), Contains("Reward: 1 coins")), c.granted == 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, DrivePause,
                         testing::Values(PauseCase{"Absent", kAbsent, 1, kAbsent}, PauseCase{"Zero", 0, 1, 0},
                                         PauseCase{"ResumedOnce", 1, 0, 0},
                                         PauseCase{"ResumedTwice", 2, 0, 0},
                                         PauseCase{"Negative", -1, 1, -1}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(OdelTest, ShowOdelBackupPrefersTheRewardedVideo) {
  menuManager();
  // Each row holds the two flags and the expected rewarded and interstitial shows. With both flags
  // set, just the rewarded video is shown.
  for (auto [reward, inter, rewarded, interstitials] :
       {std::tuple{false, false, 0, 0}, {true, true, 1, 0}, {false, true, 0, 1}, {true, false, 1, 0}}) {
    menu->backupAdsReward = reward;
    menu->backupAdsInter = inter;
    // Counts carry over between rounds, so each round measures from its own start.
    const int r = kind(AdNetwork::Odel, AdKind::Rewarded).shows;
    const int i = kind(AdNetwork::Odel, AdKind::Interstitial).shows;
    menu->ShowOdelBackup();
    // Lets the ad close and its successor load, so the next round again has one to show.
    run(1.0);
    EXPECT_EQ(kind(AdNetwork::Odel, AdKind::Rewarded).shows - r, rewarded) << reward << inter;
    EXPECT_EQ(kind(AdNetwork::Odel, AdKind::Interstitial).shows - i, interstitials) << reward << inter;
  }
}

TEST_F(OdelTest, TheMenuAndDriveManagersSetALandscapeScreenAndTheStandaloneOneUsesItsOwnKey) {
  Device& device = game().device();
  // Starts from the opposite of what the menu manager sets, so that a change is visible.
  device.setOrientation(ScreenOrientation::Portrait);
  device.setAutorotateToPortrait(true);
  // The standalone manager goes first: once the menu manager has set the screen, its lack of
  // effect could not be seen.
  standalone();
  EXPECT_EQ(device.orientation(), ScreenOrientation::Portrait);
  menuManager();
  EXPECT_EQ(device.orientation(), ScreenOrientation::AutoRotation);
  EXPECT_FALSE(device.autorotateToPortrait());
  EXPECT_FALSE(device.autorotateToPortraitUpsideDown());
  EXPECT_TRUE(device.autorotateToLandscapeLeft());
  EXPECT_TRUE(device.autorotateToLandscapeRight());
  // One start request from each of the two managers.
  EXPECT_EQ(stats(AdNetwork::Odel).initRequests, 2);
}

// No coin or time counter exists in this test, so the reward can be seen in the log alone.
TEST_F(OdelTest, TheStandaloneManagerOnlyLogsItsReward) {
  standalone();
  newLines();
  OdelManager& manager = *engine().find("OdelManager")->getComponent<OdelManager>();
  manager.ShowOdelReward();
  run(1.0);
  EXPECT_THAT(newLines(), Contains("Reward: 1 coins"));
}

TEST(OdelRewardLine, WholeAmountsHaveNoDecimalPoint) {
  EXPECT_EQ(odelRewardLine(1.0, "coins"), "Reward: 1 coins");
  EXPECT_EQ(odelRewardLine(2.5, "gems"), "Reward: 2.5 gems");
  EXPECT_EQ(odelRewardLine(0.0, ""), "Reward: 0 ");
}

}  // namespace
}  // namespace lh
