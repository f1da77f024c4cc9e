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
  /// App-open ads of each network asked to show in this frame.
  std::array<int, kAdNetworks.size()> appOpenShowRequests{};
  /// Since the last frame: resumes from a pause while the menu ran, and returns to the foreground.
  int menuResumes = 0;
  int foregrounds = 0;
  /// The configuration's app-open switches; 0 while it is absent.
  int appAdOn = 0;
  int appAdAdmob = 0;
  /// Full-screen ads that came up in this frame while another was on screen, each said in a line.
  std::vector<std::string> overlaps;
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
    /// Rewarded ads watched to the end that the reward tables let go unpaid, each with why.
    std::vector<std::string> withheld;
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
    // What this payment is owed for: a reward must take it within its frames. Empty: nothing is owed.
    std::string owedFor;
    // The mailbox the reward waits in: while it stays filled the reward is still on its way.
    std::string carriedBy;
  };
  // Takes the oldest payment still open, or returns nothing.
  std::optional<Payment> takePayment();
  // Rewarded ads watched to the end (and max requests, which pay at once) and what each is owed;
  // empty, or why the frame breaks the rule that they are paid.
  std::string owePayments(const FrameRecord& f, std::vector<std::string>& withheld);
  // App-open shows only on the moments the configuration allows.
  std::string checkAppOpen(const FrameRecord& f);

  std::int64_t frame_ = 0;
  std::vector<Payment> payments_;
  std::vector<int> trialTrucks_;
  // The frame in which each mailbox was last filled, in this process.
  std::map<std::string, std::int64_t> postedAt_;
  // The stored marks as the last rewarded request of each kind left them, for the reasons a table
  // gives to pay nothing: "getPauseGame" at the drive's odel request, "getRewardGame" at the drive's
  // uny request.
  std::int64_t pauseMarkAtOdelRequest_ = 0;
  std::int64_t rewardMarkAtUnyRequest_ = 0;
  // App-open moments not yet used: each lets one show through within a frame or two.
  struct Moment {
    AdNetwork network;
    std::int64_t frame;
  };
  std::vector<Moment> appOpenMoments_;
};

}  // namespace lh
