// The hidden door, the tools menu and the state panel's columns.
#include "scenes/ad_tools.hpp"

#include <cctype>
#include <span>
#include <string>

#include "ads/ads_manager.hpp"
#include "ads/inters_menu.hpp"
#include "ads/max_manager.hpp"
#include "ads/momob_interstitials.hpp"
#include "ads/test_suite.hpp"
#include "platform/ads/ad_network_table.hpp"
#include "platform/ads/sim/ad_state_panel.hpp"
#include "platform/ui/hidden_door.hpp"
#include "scenes/menu_ads.hpp"
#include "scenes/menu_canvas.hpp"
#include "scenes/ui_kit.hpp"

namespace lh {
namespace {

using scene::button;
using scene::call;

// Shapes object names such as "FillRewarded". std::toupper is undefined for negative values, so
// the char goes through unsigned char first; an empty word comes back empty.
std::string capitalised(std::string_view word) {
  std::string out(word);
  if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

// The layout follows the table: y drops 62 for buttons 52 high, so the seven rows run from 180 to
// -192 and Close lands on -254, inside the panel's lower edge at -310. One more row would centre
// Close on -316, past that edge.
void buildToolsMenu(Engine& e, GameObject& tools, const MenuAds& ads) {
  scene::text(e, "Title", &tools, "Ad tools", {0, 250}, 32);
  // The pointers in `ads` are dereferenced while this table is built, so they must be set by then.
  // Each button gets its own copy of the action, which lets the table end with the function.
  const struct {
    const char* name;
    const char* label;
    std::function<void()> action;
  } rows[] = {
      {"MediationDebuggerButton", "max: mediation debugger", call(*ads.max, &MaxManager::MaxDebug)},
      {"TestSuiteButton", "momob: test suite", call(*ads.adsManager, &AdsManager::ShowMediationTestSuite)},
      {"AdInspectorButton", "momob: ad inspector", call(*ads.testSuite, &TestSuite::checkInspector)},
      {"InterstitialButton", "garage interstitial", call(*ads.router, &IntersMenu::showIntersAd)},
      {"MomobRequestButton", "momob: request interstitial", call(*ads.intersBtn, &IntersBtn::RequestAd)},
      {"MomobShowButton", "momob: show interstitial",
       call<MomobInterstitialHolder>(*ads.intersBtn, &MomobInterstitialHolder::showIntersAd)},
      {"FirstLaunchButton", "first-launch mark", call(*ads.adsManager, &AdsManager::LoadAppOpenAd)},
  };
  float y = 180;
  for (const auto& row : rows) {
    button(e, row.name, &tools, row.label, {0, y}, {row.action}, {420, 52});
    y -= 62;
  }
  button(e, "CloseButton", &tools, "Close", {0, y}, {[t = Ref<GameObject>(tools)] { t->setActive(false); }},
         {420, 52});
}

// The panel script sits on an object of its own, outside the screen, so hiding the screen does not
// deactivate it.
void buildStateScreen(Engine& e, GameObject& screen) {
  GameObject& object = e.createObject("AdStatePanel");
  auto& panel = object.addComponent<AdStatePanel>();
  panel.screen = screen;
  // The title on one line along the top, clear of the close button in the corner.
  panel.title = scene::text(e, "Title", &screen, "", {0, 320}, 30, {860, 48});
  scene::pin(panel.title->gameObject(), {0.5f, 1.0f});
  scene::pin(
      button(e, "CloseButton", &screen, "Close", {540, 320}, {call(panel, &AdStatePanel::close)}, {160, 48})
          .gameObject(),
      {1.0f, 1.0f});
  // Each column's lines break within it: the network's state at the top, then its kinds sharing
  // the room above the buttons, each tall enough for a line with its last error.
  constexpr float kTextWidth = 280;
  constexpr float kKindsTop = 216;
  constexpr float kKindsBottom = -36;
  // Columns 300 wide every 320 leave gaps of 20: four of them centre on -480, -160, 160 and 480
  // and reach ±630 of the canvas's ±640.
  float x = -480;
  for (AdNetwork network : scriptableAdNetworks()) {
    GameObject& column = scene::panel(e, capitalised(adNetworkName(network)), &screen, {x, 0}, {300, 600});
    AdStatePanel::Column texts;
    texts.state = scene::text(e, "State", &column, "", {0, 255}, 16, {kTextWidth, 62});
    const std::span<const AdKind> kinds = adNetworkRow(network).kinds;
    // Three kinds, for example, get 84 each of the 252 available: centres at 174, 90 and 6, with
    // texts 78 high.
    const float room = (kKindsTop - kKindsBottom) / static_cast<float>(kinds.size());
    float top = kKindsTop;
    for (AdKind kind : kinds) {
      texts.kinds.emplace_back(scene::text(e, capitalised(adKindName(kind)), &column, "",
                                           {0, top - room * 0.5f}, 16, {kTextWidth, room - 6}));
      top -= room;
    }
    // No network is stored in the column here, so its place in the list, the order of
    // scriptableAdNetworks(), is what ties it to one; its kind texts likewise follow the row's
    // kinds.
    panel.columns.push_back(std::move(texts));
    // The buttons start just under kKindsBottom. With three kinds they sit at -60, -112 and -164,
    // then Outcome at -216 and Latency at -268, whose lower edge of -290 still fits the column's
    // -300.
    float y = -60;
    for (AdKind kind : kinds) {
      button(e, "Fill" + capitalised(adKindName(kind)), &column, "fill " + std::string(adKindName(kind)),
             {0, y}, {call(panel, &AdStatePanel::toggleFill, network, kind)}, {260, 44});
      y -= 52;
    }
    button(e, "Outcome", &column, "show outcome", {0, y}, {call(panel, &AdStatePanel::cycleOutcome, network)},
           {260, 44});
    button(e, "Latency", &column, "latency", {0, y - 52}, {call(panel, &AdStatePanel::cycleLatency, network)},
           {260, 44});
    x += 320;
  }
}

}  // namespace

void buildAdTools(Engine& e, const MenuCanvas& m, const MenuAds& ads) {
  GameObject& tools = scene::panel(e, "AdTools", m.canvas, {0, 0}, {520, 620});
  tools.setActive(false);
  buildToolsMenu(e, tools, ads);
  GameObject& screen = scene::fill(
      scene::panel(e, "AdStateScreen", m.canvas, {0, 0}, {1280, 720}, {0.02f, 0.02f, 0.05f, 0.97f}));
  screen.setActive(false);
  buildStateScreen(e, screen);

  auto& door = button(e, "ToolsDoor", m.coinPanel, "", {40, 0}, {}, {180, 56});
  // Only the colour goes clear; the object stays active, so the door can still be tapped.
  door.gameObject().getComponent<Image>()->color = {0, 0, 0, 0};
  auto& hidden = door.gameObject().addComponent<HiddenDoor>();
  hidden.target = tools;
  door.addListener(call(hidden, &HiddenDoor::tap));
}

}  // namespace lh
