// The app-open ad cycle: load, show once on a return, drop and load the next.
#include "ads/app_open_ad_manager.hpp"

#include "core/keys.hpp"
#include "platform/ads/ad_networks.hpp"
#include "platform/engine/engine.hpp"
#include "platform/settings/settings.hpp"

namespace lh {

// Runs one app-open ad through a cycle: LoadAd fills ad_, ShowAdIfAvailable presents it, and its
// dismissal or failure to present leads through dropAndReload back to LoadAd. The showing_ flag
// links these steps, so the ad on screen is neither replaced nor shown a second time. The cycle
// needs a first LoadAd from outside, because a show request with no ad held returns without
// loading one.
AppOpenAdManager::AppOpenAdManager(MomobAds& momob, Prefs& prefs, Log& log, std::string adUnitId)
    : momob_(momob), prefs_(prefs), log_(log), adUnitId_(std::move(adUnitId)) {}

AppOpenAdManager& AppOpenAdManager::of(Engine& engine) {
  ServiceLocator& services = engine.services();
  if (auto* manager = services.find<AppOpenAdManager>()) return *manager;
  auto made = std::make_shared<AppOpenAdManager>(services.get<AdNetworks>().momob(), services.get<Prefs>(),
                                                 engine.log(), services.get<Settings>().momobAppOpenUnit);
  // Attached to the services so that the lookup above finds this same object on the next call.
  services.attach(made);
  return *made;
}

void AppOpenAdManager::LoadAd() {
  momob_.loadAppOpenAd(
      adUnitId_, MomobOrientation::LandscapeLeft, MomobAdRequest{}, Owner(alive_),
      [this](std::unique_ptr<MomobAppOpenAd> ad, std::optional<AdError> error) {
        if (!ad) {
          log_.info("app open ad failed to load: " +
                    std::string(adErrorKindName(error ? error->kind : AdErrorKind::InternalError)));
          // An ad already held stays, and no retry starts here: the next load needs a new LoadAd
          // call.
          return;
        }
        // While one is on screen the new one is not taken: its dismissal loads the next.
        if (!showing_) ad_ = std::move(ad);
        log_.info("app open ad loaded");
      });
}

void AppOpenAdManager::ShowAdIfAvailable() {
  if (!prefs_.hasKey(keys::firstTime)) {
    prefs_.setInt(keys::firstTime, 0);
    return;
  }
  if (!ad_ || showing_) return;
  // Set before show(), so that a load answered while the ad is up leaves ad_ alone.
  showing_ = true;
  ad_->setFullScreenHandlers(Owner(alive_), {.presented = [this] { log_.info("app open ad shown"); },
                                             .dismissed = [this] { dropAndReload(); },
                                             .failedToPresent =
                                                 [this](const AdError& error) {
                                                   log_.info("app open ad failed to show: " +
                                                             std::string(adErrorKindName(error.kind)));
                                                   dropAndReload();
                                                 }});
  ad_->show();
}

void AppOpenAdManager::dropAndReload() {
  // Cleared before LoadAd: with showing_ still true, the answer would be discarded and the cycle
  // would end with no ad held.
  showing_ = false;
  ad_.reset();
  LoadAd();
}

}  // namespace lh
