// What the drive's reward router asks of the odel and max drive managers. Those managers implement
// these; an object that carries neither is a missing reference for the router.
#pragma once

namespace lh {

/// The odel network's drive manager: shows an odel rewarded video, else hands on to max.
class OdelGameRewarded {
 public:
  virtual ~OdelGameRewarded() = default;
  virtual void ShowOdelReward() = 0;
};

/// The max network's drive manager: shows a max rewarded ad and pays at once, else hands on to uny.
class MaxGameRewarded {
 public:
  virtual ~MaxGameRewarded() = default;
  virtual void ShowRewardedAd() = 0;
};

}  // namespace lh
