// The tester's ad tools in the menu: a hidden door on the coin panel opens a menu of the networks'
// diagnostic screens, which the simulation shows as one state panel.
#pragma once

namespace lh {

class Engine;
struct MenuAds;
struct MenuCanvas;

/// Five quick taps on "Canvas/CoinPanel/ToolsDoor" (no label, nothing drawn) show "Canvas/AdTools":
/// "MediationDebuggerButton", "TestSuiteButton", "AdInspectorButton", "InterstitialButton" (the
/// garage's interstitial router), "MomobRequestButton", "MomobShowButton", "FirstLaunchButton",
/// "CloseButton". A diagnostic screen opens "Canvas/AdStateScreen": its "Title", per network a column
/// ("Uny", "Max", "Odel", "Momob") with the texts "State" and one per kind it serves ("Rewarded", ...), a
/// "Fill<kind>" button per kind, "Outcome" and "Latency", and "CloseButton". "AdStatePanel" keeps it up to
/// date.
void buildAdTools(Engine& e, const MenuCanvas& canvas, const MenuAds& ads);

}  // namespace lh
