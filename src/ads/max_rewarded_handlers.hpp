// The eight rewarded handlers both max managers register, kept alike in one place: each manager tracks
// the rewarded load it asked for, and loads the unit again at once after an ad is hidden or fails to show.
#pragma once

#include <string>

#include "platform/ads/max_sdk.hpp"
#include "platform/engine/behaviour.hpp"

namespace lh {

class MaxRewardedHandlers : public Behaviour, public MaxRewardedListener {
 public:
  void onRewardedAdLoaded(const std::string& adUnitId, const MaxAdInfo& info) final;
  /// A failure of a load this manager asked for goes to rewardedLoadFailed().
  void onRewardedAdLoadFailed(const std::string& adUnitId, const AdError& error) final;
  void onRewardedAdDisplayFailed(const std::string& adUnitId, const AdError& error,
                                 const MaxAdInfo& info) final;
  void onRewardedAdDisplayed(const std::string& adUnitId, const MaxAdInfo& info) final;
  void onRewardedAdClicked(const std::string& adUnitId, const MaxAdInfo& info) final;
  void onRewardedAdHidden(const std::string& adUnitId, const MaxAdInfo& info) final;
  void onRewardedAdReceivedReward(const std::string& adUnitId, const MaxReward& reward,
                                  const MaxAdInfo& info) final;
  void onRewardedAdRevenuePaid(const std::string& adUnitId, const MaxAdInfo& info) final;

 protected:
  /// Loads the rewarded unit, unless a load this manager asked for is still under way.
  void loadRewarded();
  /// A rewarded unit loaded.
  virtual void rewardedLoaded() {}
  /// A load this manager asked for failed.
  virtual void rewardedLoadFailed() = 0;
  /// A notification the manager logs: `what` comes after "Rewarded ad " ("displayed", "clicked", ...).
  virtual void noteRewarded(const std::string& /*what*/) {}

 private:
  // A request made while a load of this manager's is under way would start a second chain of retries
  // beside the first, and an answer while none is under way (to a load an earlier scene asked for)
  // starts none.
  bool rewardedLoading_ = false;
};

}  // namespace lh
