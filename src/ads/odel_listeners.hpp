// What the three odel managers share: they take the network's three listener roles with the same log
// lines, start the network on their first frame, and show an ad of a kind when one is loaded.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ads/odel_ads.hpp"
#include "platform/engine/behaviour.hpp"

namespace lh {

class OdelListeners : public Behaviour,
                      public OdelInitListener,
                      public OdelRewardedVideoListener,
                      public OdelInterstitialListener {
 public:
  void onInitializationFinished(const std::vector<std::string>& errors) override;
  void onRewardedVideoLoaded(bool isPrecache) override;
  void onRewardedVideoFailedToLoad() override;
  void onRewardedVideoShowFailed() override;
  void onRewardedVideoShown() override;
  void onRewardedVideoClicked() override;
  void onRewardedVideoClosed(bool finished) override;
  /// The manager's reward, then "Reward: <amount> <name>" unless the reward said no.
  void onRewardedVideoFinished(double amount, const std::string& name) override;
  void onRewardedVideoExpired() override;
  void onInterstitialLoaded(bool isPrecache) override;
  void onInterstitialFailedToLoad() override;
  void onInterstitialShowFailed() override;
  void onInterstitialShown() override;
  void onInterstitialClosed() override;
  void onInterstitialClicked() override;
  void onInterstitialExpired() override;

 protected:
  /// Landscape, turning between its two sides only; the menu and drive managers set it first.
  void SetScreenOrientation();
  /// Takes both listener roles and initialises the network for interstitials and rewarded videos.
  void startOdel(const std::string& appKey);
  /// Shows an ad of `type` when one is loaded ("Odel success!"); otherwise runs `backup`, then logs
  /// "Odel fail".
  void showOrBackup(OdelAdType type, const std::function<void()>& backup);
  /// What a finished rewarded video pays; false when it paid nothing and the reward line is left out.
  virtual bool payReward() = 0;
};

/// "Reward: 1 coins": a whole amount without a decimal point.
std::string odelRewardLine(double amount, const std::string& name);

}  // namespace lh
