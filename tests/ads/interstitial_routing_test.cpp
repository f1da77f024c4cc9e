// The interstitial routers of the menu and the drive, the drive's exit hook, the fan start, the
// no-ads keeper and the idle hooks, with the real managers behind them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "ads/ad_shower.hpp"
#include "ads/ads_manager_game.hpp"
#include "ads/game_ad_odel.hpp"
#include "ads/idle_ad_hooks.hpp"
#include "ads/inters_menu.hpp"
#include "ads/inters_pangle.hpp"
#include "ads/max_manager.hpp"
#include "ads/max_manager_game.hpp"
#include "ads/no_ads_canvas.hpp"
#include "ads/odel_ad_shower.hpp"
#include "ads/reward_game.hpp"
#include "core/keys.hpp"
#include "network_fixture.hpp"

namespace lh {
namespace {

using testing::Contains;

// Builds the menu's and the drive's interstitial routers with their managers wired as backups,
// makes a request and checks which simulated network answered. A test goes through configure
// first, so that the networks are up, then sets fills, then builds routers, whose managers load
// while the frames run. The networks and their counters are shared by all the routers of a test,
// so shownBy judges a request by what changed during it. The later tests use the same wiring for
// the exit hook and for hooks that must leave counters and log untouched.
class Routing : public test::NetworkFixture {
 protected:
  /// The configuration, then every network up with its ads loaded.
  void configure(const std::string& document) {
    addConfiguredController(document);
    // Max is started here because the drive's manager relies on an SDK that is already up; a test
    // that builds the drive alone would otherwise find no max ad.
    ads().max().setSdkKey(game().settings().maxSdkKey);
    ads().max().initializeSdk();
    // A simulated answer takes half a second, so a start followed by a load needs 1.0 s, and 0.2 s
    // is left to spare.
    run(1.2);
  }
  /// The menu's router with the odel, max and uny managers behind it.
  IntersMenu& menuRouter() {
    IntersMenu* router = nullptr;
    engine().build([&] {
      GameObject& uny = engine().createObject("AdShower");
      uny.addComponent<AdShower>();
      GameObject& odel = engine().createObject("OdelAdShower");
      // The menu's odel manager has uny as its direct backup; max is reached through the router's
      // own AdObjMax instead.
      odel.addComponent<OdelAdShower>().AdObjUny = uny;
      GameObject& max = engine().createObject("MaxManager");
      max.addComponent<MaxManager>().unyShow = uny;
      router = &engine().createObject("IntersMenu").addComponent<IntersMenu>();
      router->AdObj = odel;
      router->AdObjMax = max;
      router->AdObjUny = uny;
    });
    run(1.2);
    return *router;
  }
  AdsManagerGame& driveRouter() {
    AdsManagerGame* router = nullptr;
    engine().build([&] {
      GameObject& uny = engine().createObject("AdShower");
      uny.addComponent<AdShower>();
      GameObject& max = engine().createObject("MaxManagerGame");
      max.addComponent<MaxManagerGame>().unyShow = uny;
      GameObject& odel = engine().createObject("GameAdOdel");
      // Here the backups form a chain, odel to max to uny, and the router itself holds no
      // reference to max.
      odel.addComponent<GameAdOdel>().backupAdMax = max;
      router = &engine().createObject("AdsManagerGame").addComponent<AdsManagerGame>();
      router->AdObj = odel;
      router->AdObjUny = uny;
    });
    run(1.2);
    return *router;
  }
  /// The network whose interstitial `request` showed, if any; "uny" also when uny was only asked.
  std::optional<AdNetwork> shownBy(const std::function<void()>& request) {
    // The show counts add up over the whole test, so they are noted before the request and
    // compared after it.
    int before[kAdNetworks.size()];
    for (std::size_t i = 0; i < kAdNetworks.size(); ++i)
      before[i] = kind(kAdNetworks[i], AdKind::Interstitial).shows;
    // Reading the lines discards those logged earlier, so an old "uny Show" cannot be taken for
    // this request's.
    newLines();
    request();
    const bool unyAsked = testing::Value(newLines(), Contains("uny Show"));
    // A real show outranks the log line. With no count risen, the line alone gives Uny, which
    // covers a uny that was asked but had nothing to show; no frame runs in between, so the show
    // must be counted within the request.
    for (std::size_t i = 0; i < kAdNetworks.size(); ++i)
      if (kind(kAdNetworks[i], AdKind::Interstitial).shows > before[i]) return kAdNetworks[i];
    return unyAsked ? std::optional(AdNetwork::Uny) : std::nullopt;
  }
};

struct RouteCase {
  const char* name;
  const char* document;  ///< "" for a configuration that never arrives
  // Kinds that odel and max cannot fill in this row; uny is left as it is.
  std::vector<AdKind> noFill;
  std::optional<AdNetwork> menu, drive;
};

void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class Chains : public Routing, public testing::WithParamInterface<RouteCase> {};

TEST_P(Chains, EachRouterAsksTheNetworkTheConfigurationNames) {
  const RouteCase& c = GetParam();
  configure(c.document);
  // Fills are switched off before the routers exist, so that the loads their managers ask for come
  // back empty.
  for (AdNetwork network : {AdNetwork::Odel, AdNetwork::Max})
    for (AdKind k : c.noFill) adSim().profile(network).setFill(k, false);
  IntersMenu& menu = menuRouter();
  AdsManagerGame& drive = driveRouter();
  EXPECT_EQ(shownBy([&] { menu.showIntersAd(); }), c.menu) << "menu";
  run(1.0);
  EXPECT_EQ(shownBy([&] { drive.ShowInterstitialAd(); }), c.drive) << "drive";
}

const char* kUny = R"({"showAd":1,"androidGameId":1})";

// Only a switch of exactly 1 counts, so odelInter 2 ends at uny. With maxOn 1 alone the menu goes
// to max, while the drive, which has no max of its own to ask, goes to uny. In the last row the
// menu passes from odel to uny and the drive from odel through an equally empty max to uny.
INSTANTIATE_TEST_SUITE_P(
    Configurations, Chains,
    testing::Values(
        RouteCase{"NoConfiguration", "", {}, AdNetwork::Uny, AdNetwork::Uny},
        RouteCase{
            "Odel", R"({"showAd":1,"androidGameId":1,"odelInter":1})", {}, AdNetwork::Odel, AdNetwork::Odel},
        RouteCase{"OdelBeforeMax",
                  R"({"showAd":1,"androidGameId":1,"odelInter":1,"maxOn":1})",
                  {},
                  AdNetwork::Odel,
                  AdNetwork::Odel},
        RouteCase{"MaxOnlyInTheMenu",
                  R"({"showAd":1,"androidGameId":1,"maxOn":1})",
                  {},
                  AdNetwork::Max,
                  AdNetwork::Uny},
        RouteCase{"NeitherOn", kUny, {}, AdNetwork::Uny, AdNetwork::Uny},
        RouteCase{"OdelTwoIsOff",
                  R"({"showAd":1,"androidGameId":1,"odelInter":2})",
                  {},
                  AdNetwork::Uny,
                  AdNetwork::Uny},
        RouteCase{"UnyBackupSwitchChangesNothing",
                  R"({"showAd":1,"androidGameId":1,"maxOn":1,"unyBckupInter":0})",
                  {},
                  AdNetwork::Max,
                  AdNetwork::Uny},
        // No odel or max interstitial: both odel managers end at uny.
        RouteCase{"OdelEmpty",
                  R"({"showAd":1,"androidGameId":1,"odelInter":1})",
                  {AdKind::Interstitial},
                  AdNetwork::Uny,
                  AdNetwork::Uny}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Only odel is emptied here, so the chain stops at max, although the configuration does not name
// maxOn: the backup follows the managers' references, not the switch.
TEST_F(Routing, TheDrivesOdelChainPassesMaxBeforeUny) {
  configure(R"({"showAd":1,"androidGameId":1,"odelInter":1})");
  adSim().profile(AdNetwork::Odel).setFill(AdKind::Interstitial, false);
  AdsManagerGame& drive = driveRouter();
  EXPECT_EQ(shownBy([&] { drive.ShowInterstitialAd(); }), AdNetwork::Max);
}

TEST_F(Routing, TheExitHookShowsNothingOnceItsFirstFrameHasRun) {
  configure(R"({"showAd":1,"androidGameId":1})");
  IntersMenu& menu = menuRouter();
  // The stored 4 differs from both the scene's 1 and the expected 0, so the later check on disk
  // proves that the first frame wrote the 0 and did not just find the key missing.
  prefs().setInt(keys::backupShowPangle, 4);
  IntersPangle* hook = nullptr;
  engine().build([&] {
    hook = &engine().createObject("IntersPangle").addComponent<IntersPangle>();
    hook->backupShowPangle = 1;
    // The hook asks the menu's odel manager directly, which is why odel shows although odelInter
    // is not set.
    hook->AdObj = menu.AdObj;
  });
  // Before its first frame a counter the scene set still lets one through.
  EXPECT_EQ(shownBy([&] { hook->ShowInterstitialAd(); }), AdNetwork::Odel);
  // Its first frame comes once the ad (three seconds) has gone: the game stands still behind it.
  run(3.1);
  EXPECT_EQ(hook->backupShowPangle, 0);
  EXPECT_EQ(onDisk(keys::backupShowPangle), 0);
  run(1.0);
  EXPECT_EQ(shownBy([&] { hook->ShowInterstitialAd(); }), std::nullopt);
}

TEST_F(Routing, TheFanNetworkIsAskedToStartByItsThreeCallersAndStartsOnce) {
  add<IntersMenu>("IntersMenu");
  add<FANManager>("FANManager");
  add<RewardGame>("RewardGame");
  EXPECT_EQ(stats(AdNetwork::Fan).initRequests, 1);
}

TEST_F(Routing, IdleHooksDoNothingHoweverOftenTheyAreCalled) {
  configure(kUny);
  IntersMenu& menu = menuRouter();
  AdsManagerGame& drive = driveRouter();
  auto& fan = add<FANManager>("FANManager");
  auto& inters = add<IntersGame>("IntersGame");
  auto& pangle = add<IntersPangle>("IntersPangle");
  RewardController* reward = nullptr;
  engine().build([&] { reward = &engine().createObject("Reward").addComponent<RewardController>("slot"); });
  add<BannerAdm>("BannerAdm");
  InterstitialAdController interstitial("slot");
  AppOpenAdController appOpen;
  frames(2);
  // Sums the load and show requests of all networks at the moment it is called, so the same lambda
  // serves before and after the rounds.
  const auto loadsBefore = [&] {
    int n = 0;
    for (AdNetwork network : kAdNetworks) n += stats(network).loadRequests + stats(network).showRequests;
    return n;
  };
  const int before = loadsBefore();
  newLines();
  for (int round = 0; round < 3; ++round) {
    menu.RequestInterstitial();
    menu.RequestAd();
    drive.LoadInterstitialAd();
    inters.ShowInter();
    pangle.LoadInterstitialAd();
    pangle.DestroyInterstitialAd();
    // The list compiles only while these hooks share one signature, since its element type is
    // deduced from them.
    for (auto hook : {&FANManager::initAudience, &FANManager::ShowBanner, &FANManager::HideSmartBanner,
                      &FANManager::LoadInterstitial, &FANManager::ShowInterstitial,
                      &FANManager::LoadRewardedVideo, &FANManager::ShowRewardedVideo,
                      &FANManager::ShowRewardedWhenInitialized, &FANManager::ChangePosition})
      (fan.*hook)();
    reward->LoadRewardAd();
    reward->ShowRewardAd();
    reward->DestroyRewardAd();
    interstitial.LoadInterstitialAd();
    interstitial.ShowInterstitialAd();
    interstitial.DestroyInterstitialAd();
    appOpen.LoadAppOpenAd();
    appOpen.ShowAppOpenAd();
    appOpen.DestroyAd();
    PAGExampleController::Init();
    PAGExampleController::LoadInterstitialAd(PAGExampleController::InterstitialSlotId);
    PAGExampleController::ShowInterstitialAd();
    PAGExampleController::LoadRewardAd(PAGExampleController::RewardedSlotId);
    PAGExampleController::ShowRewardAd();
    PAGExampleController::LoadAndShowAppOpenAd(PAGExampleController::AppOpenSlotId);
    // A frame after each round gives work that a hook might have put off the chance to show in the
    // counts.
    frames(1);
  }
  EXPECT_EQ(loadsBefore(), before);
  EXPECT_TRUE(newLines().empty());
}

// The object is not yet persistent when added, so a frame must run before the other scene is
// loaded; finding it afterwards shows that the first frame made it outlive its scene.
TEST_F(Routing, TheNoAdsDialogKeepsItselfFromItsFirstFrame) {
  engine().scenes().registerScene("Other", 5, [](Engine& e) { e.createObject("OtherRoot"); });
  auto& keeper = add<NoAdsCanvas>("NoAdsDialog");
  EXPECT_FALSE(keeper.gameObject().persistent());
  frames(1);
  engine().scenes().loadScene("Other");
  frames(1);
  EXPECT_NE(engine().find("NoAdsDialog"), nullptr);
}

}  // namespace
}  // namespace lh
