// The two rewards of a finished rewarded ad, as the network managers reach the screens that grant them.
#pragma once

namespace lh {

/// The menu's coin reward (MenuScript): 1000 coins and the garage opens.
class CoinRewardReceiver {
 public:
  virtual ~CoinRewardReceiver() = default;
  virtual void MyCoinsGet() = 0;
};

/// The drive's time reward (GameControllerScript): the countdown practically unlimited, the drive resumed.
class TimeRewardReceiver {
 public:
  virtual ~TimeRewardReceiver() = default;
  virtual void My_Rewardtime() = 0;
};

}  // namespace lh
