// The momob interstitial requesters: IntersBtn asks on request, InterScr on its first frame; both
// show the ad once it has loaded and listen to none of its events.
#pragma once

#include <memory>

#include "platform/ads/momob_ads.hpp"
#include "platform/engine/behaviour.hpp"

namespace lh {

class MomobInterstitialHolder : public Behaviour {
 public:
  /// Shows the held ad if it has loaded; nothing before a request or before the load.
  void showIntersAd();

 protected:
  /// A new ad object for the interstitial unit, in place of any earlier one, loaded with a plain request.
  void requestInterstitial();

 private:
  std::unique_ptr<MomobInterstitial> interstitial;
};

class IntersBtn : public MomobInterstitialHolder {
 public:
  void RequestAd() { requestInterstitial(); }
};

class InterScr : public MomobInterstitialHolder {
 public:
  void start() override { requestInterstitial(); }
};

}  // namespace lh
