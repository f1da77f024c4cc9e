// Every ad SDK and the push service, as the game logic reaches them; no concrete network shows through.
#pragma once

#include "platform/ads/fan_ads.hpp"
#include "platform/ads/max_sdk.hpp"
#include "platform/ads/momob_ads.hpp"
#include "platform/ads/odel_ads.hpp"
#include "platform/ads/push_service.hpp"
#include "platform/ads/uny_ads.hpp"

namespace lh {

class AdNetworks {
 public:
  virtual ~AdNetworks() = default;
  virtual UnyAds& uny() = 0;
  virtual MaxSdk& max() = 0;
  virtual OdelAds& odel() = 0;
  virtual MomobAds& momob() = 0;
  virtual FanAds& fan() = 0;
  virtual PushService& push() = 0;
  /// A full-screen ad (interstitial, rewarded, app-open) of any network is on screen, or asked to
  /// show and on its way there: another one asked for now would come up over it.
  virtual bool fullScreenAdShowing() const = 0;
};

}  // namespace lh
