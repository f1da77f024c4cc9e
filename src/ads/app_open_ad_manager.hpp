// The momob app-open ad manager: one shared object per run, created on first use, holding at most one
// loaded app-open ad and showing it when the app comes back.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/momob_ads.hpp"
#include "platform/engine/log.hpp"
#include "platform/store/prefs.hpp"

namespace lh {

class Engine;

class AppOpenAdManager {
 public:
  AppOpenAdManager(MomobAds& momob, Prefs& prefs, Log& log, std::string adUnitId);
  AppOpenAdManager(const AppOpenAdManager&) = delete;
  AppOpenAdManager& operator=(const AppOpenAdManager&) = delete;

  /// The engine's one manager, made on the first call from its services and settings.
  static AppOpenAdManager& of(Engine& engine);

  /// Requests a landscape app-open ad; a loaded one replaces the ad held, a failure is logged.
  void LoadAd();
  /// On a first launch ("firstTime" absent) marks it (0, no save) and shows nothing. Otherwise shows
  /// the held ad unless one is on screen; once it is dismissed or fails, it is dropped and the next loads.
  void ShowAdIfAvailable();

  bool holdsAd() const { return ad_ != nullptr; }

 private:
  void dropAndReload();

  MomobAds& momob_;
  Prefs& prefs_;
  Log& log_;
  std::string adUnitId_;
  std::unique_ptr<MomobAppOpenAd> ad_;
  bool showing_ = false;
  // Answers still on the way when the manager goes find it gone.
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace lh
