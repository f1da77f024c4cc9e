// The economy's rules, checked frame by frame against what a played frame changed.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_types.hpp"
#include "platform/store/prefs.hpp"

namespace lh {

/// What one frame changed, as the economy's rules need it. Plain data, so that a hand-made history
/// can be checked as well as a played one.
struct FrameRecord {
  /// Every stored value before and after the frame.
  PrefsValues before, after;
  /// The drive was up at the end of the frame; `driveBegan`: it came up in this frame.
  bool inDrive = false;
  bool driveBegan = false;
  /// Rewarded ads of each network (indexed by AdNetwork) watched to the end, and asked to show.
  std::array<int, kAdNetworks.size()> rewardedCompletions{};
  std::array<int, kAdNetworks.size()> rewardedShowRequests{};
  /// The drive's fuel countdown (seconds) at the start and the end of the frame, when the same drive
  /// ran through it; `unlimitedShown`: the unlimited-time mark was up at the end of the frame.
  std::optional<double> timerBefore, timerAfter;
  bool unlimitedShown = false;
  /// Trucks whose trial view was pressed in this frame.
  std::vector<int> trialTrucks;
  /// Error lines logged in this frame.
  std::vector<std::string> errors;
};

/// A reward a frame paid, and the payment it was matched with.
struct PaidReward {
  int coins = 0;  ///< 0 for a time reward
  AdNetwork network = AdNetwork::Uny;
  bool beforeCompletion = false;  ///< paid at the request (max), before the ad could be watched
};

class InvariantChecker {
 public:
  struct Result {
    std::vector<PaidReward> rewards;
    std::string broken;  ///< what rule the frame broke; empty when it kept them all
  };

  /// Checks one frame, in the order the frames ran.
  Result check(const FrameRecord& frame);
  /// A new process: trial views and payments not yet matched are forgotten.
  void restart();

 private:
  struct Payment {
    AdNetwork network;
    bool beforeCompletion;
    std::int64_t frame;
  };
  // Takes the oldest payment still open, or returns nothing.
  std::optional<Payment> takePayment();

  std::int64_t frame_ = 0;
  std::vector<Payment> payments_;
  std::vector<int> trialTrucks_;
  // The frame in which each mailbox was last filled, in this process.
  std::map<std::string, std::int64_t> postedAt_;
};

}  // namespace lh
