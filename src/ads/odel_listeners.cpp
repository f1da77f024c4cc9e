// The odel managers' shared start-up, show step and callback log lines.
#include "ads/odel_listeners.hpp"

#include <iomanip>
#include <sstream>

#include "platform/ads/ad_networks.hpp"
#include "platform/device/device.hpp"
#include "platform/engine/log.hpp"

namespace lh {

// Gives the odel managers one start-up, one show-or-fall-back step and one set of callbacks. A
// derived manager calls startOdel() with its key, then showOrBackup() for each request. Callbacks
// only log, except a finished rewarded video, which goes through the derived payReward() first.
std::string odelRewardLine(double amount, const std::string& name) {
  std::ostringstream line;
  // Default float formatting drops trailing zeros, so 1.0 prints as "1" and 2.5 as "2.5"; 15
  // digits keep 0.1 from showing its binary rounding error.
  line << "Reward: " << std::setprecision(15) << amount << " " << name;
  return line.str();
}

void OdelListeners::SetScreenOrientation() {
  Device& device = service<Device>();
  device.setOrientation(ScreenOrientation::LandscapeLeft);
  // Auto-rotation replaces the fixed landscape set just before; the four flags below then limit it
  // to the two landscape sides.
  device.setOrientation(ScreenOrientation::AutoRotation);
  device.setAutorotateToLandscapeLeft(true);
  device.setAutorotateToLandscapeRight(true);
  device.setAutorotateToPortrait(false);
  device.setAutorotateToPortraitUpsideDown(false);
}

void OdelListeners::startOdel(const std::string& appKey) {
  OdelAds& odel = service<AdNetworks>().odel();
  // Both listeners are registered before initialize(), so no callback that follows from it can
  // arrive without a receiver.
  odel.setRewardedVideoListener(*this);
  odel.setInterstitialListener(*this);
  odel.initialize(appKey, {OdelAdType::Interstitial, OdelAdType::RewardedVideo}, *this);
}

void OdelListeners::showOrBackup(OdelAdType type, const std::function<void()>& backup) {
  OdelAds& odel = service<AdNetworks>().odel();
  if (odel.isLoaded(type)) {
    log().info("Odel success!");
    odel.show(type);
    return;
  }
  // Runs synchronously, so whatever the backup logs comes before "Odel fail". That line also
  // appears when the backup is empty.
  backup();
  log().info("Odel fail");
}

// Initialisation errors are not acted on: nothing retries, and the loads that follow say what failed.
void OdelListeners::onInitializationFinished(const std::vector<std::string>&) {}
void OdelListeners::onRewardedVideoLoaded(bool) { log().info("Video loaded"); }
void OdelListeners::onRewardedVideoFailedToLoad() { log().info("Video failed"); }
void OdelListeners::onRewardedVideoShowFailed() { log().info("Video show failed"); }
void OdelListeners::onRewardedVideoShown() { log().info("Video shown"); }
void OdelListeners::onRewardedVideoClicked() { log().info("Video clicked"); }
void OdelListeners::onRewardedVideoClosed(bool) { log().info("Video closed"); }

void OdelListeners::onRewardedVideoFinished(double amount, const std::string& name) {
  // payReward() runs first and decides whether the line is written. It is not given the amount or
  // name, which serve only the log.
  if (payReward()) log().info(odelRewardLine(amount, name));
}

void OdelListeners::onRewardedVideoExpired() { log().info("Video expired"); }
void OdelListeners::onInterstitialLoaded(bool) { log().info("Interstitial loaded"); }
void OdelListeners::onInterstitialFailedToLoad() { log().info("Interstitial failed"); }
void OdelListeners::onInterstitialShowFailed() { log().info("Interstitial show failed"); }
void OdelListeners::onInterstitialShown() { log().info("Interstitial opened"); }
void OdelListeners::onInterstitialClosed() { log().info("Interstitial closed"); }
void OdelListeners::onInterstitialClicked() { log().info("Interstitial clicked"); }
void OdelListeners::onInterstitialExpired() { log().info("Interstitial expired"); }

}  // namespace lh
