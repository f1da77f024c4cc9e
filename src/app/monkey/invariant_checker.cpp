// The economy's rules: balances, unlocks, coin and time rewards matched to a payment and every watched
// rewarded ad paid, app-open ads only when allowed, one full-screen ad at a time, no error lines.
#include "app/monkey/invariant_checker.hpp"

#include <algorithm>

#include "core/keys.hpp"
#include "platform/ads/ad_network_table.hpp"

namespace lh {
namespace {

constexpr int kCoinReward = 1000;
constexpr int kFlatPrice = 1000;
constexpr int kPricePerTruckNumber = 1000;
constexpr int kTrucks = 16;
// A refill raises the countdown to 100 s; a rise of more than twice that is a time reward.
constexpr double kTimeRewardRise = 200.0;
// A payment is matched with a reward granted in its own frame or the next: a callback may land one
// frame after the event it answers.
constexpr std::int64_t kPaymentFrames = 2;

std::int64_t value(const PrefsValues& values, std::string_view key, std::int32_t def = 0) {
  const auto found = values.find(std::string(key));
  return found == values.end() ? def : found->second;
}

bool has(const PrefsValues& values, std::string_view key) { return values.count(std::string(key)) > 0; }

std::size_t index(AdNetwork network) { return static_cast<std::size_t>(network); }

std::string truck(int n) { return "truck " + std::to_string(n); }

}  // namespace

void InvariantChecker::restart() {
  payments_.clear();
  trialTrucks_.clear();
  postedAt_.clear();
  pauseMarkAtOdelRequest_ = 0;
  rewardMarkAtUnyRequest_ = 0;
  appOpenMoments_.clear();
}

std::optional<InvariantChecker::Payment> InvariantChecker::takePayment() {
  if (payments_.empty()) return std::nullopt;
  Payment p = payments_.front();
  payments_.erase(payments_.begin());
  return p;
}

std::string InvariantChecker::owePayments(const FrameRecord& f, std::vector<std::string>& withheld) {
  // The marks that a request leaves, which the tables' reasons to pay nothing depend on.
  if (f.inDrive && f.rewardedShowRequests[index(AdNetwork::Odel)] > 0)
    pauseMarkAtOdelRequest_ = value(f.after, keys::getPauseGame);
  if (f.rewardedShowRequests[index(AdNetwork::Uny)] > 0)
    rewardMarkAtUnyRequest_ = value(f.after, keys::getRewardGame);

  // The uny network pays through its mailboxes, which only a completed uny rewarded ad may fill; its
  // reward is on its way while the mailbox stays filled. A mailbox emptied long after it was filled
  // (by an earlier process, or across a scene switch) pays then, once.
  const int unyCompletions = f.rewardedCompletions[index(AdNetwork::Uny)];
  std::string raised;
  for (const auto mailbox : {keys::getReward, keys::getRewardShow}) {
    const std::string key(mailbox);
    if (value(f.after, mailbox) > value(f.before, mailbox)) raised = key;
    if (value(f.before, mailbox) <= 0 && value(f.after, mailbox) > 0) {
      if (unyCompletions == 0) return "\"" + key + "\" was posted without a completed uny rewarded ad";
      postedAt_[key] = frame_;
    }
    const bool emptied =
        value(f.before, mailbox) > 0 && value(f.after, mailbox) <= 0 && has(f.after, mailbox);
    const auto posted = postedAt_.find(key);
    if (emptied && (posted == postedAt_.end() || frame_ - posted->second >= kPaymentFrames))
      payments_.push_back({AdNetwork::Uny, false, frame_, "the \"" + key + "\" mailbox emptied", ""});
  }
  // The uny table: coins in the menu unless odel handed the request on, time in the drive once its
  // reward button was pressed. The menu's mailbox may be filled and emptied in one frame.
  const bool menuPays = value(f.before, keys::menuScene) > 0 && value(f.before, keys::getBackupReward) <= 0;
  const bool drivePays = value(f.before, keys::gameScene) > 0 && value(f.before, keys::getRewardGame) > 0;
  for (int i = 0; i < unyCompletions; ++i) {
    if (menuPays || drivePays) {
      payments_.push_back({AdNetwork::Uny, false, frame_, "a uny rewarded ad watched to the end", raised});
    } else if (value(f.before, keys::menuScene) > 0) {
      withheld.push_back("uny in the menu: \"getBackupReward\" is above 0 (odel handed the request on)");
    } else if (value(f.before, keys::gameScene) <= 0) {
      withheld.push_back(
          "uny: neither \"menuScene\" nor \"gameScene\" is stored (the stored settings were "
          "wiped)");
    } else if (rewardMarkAtUnyRequest_ > 0) {
      withheld.push_back("uny in the drive: a resume since the request deleted \"getRewardGame\"");
    } else {
      return "a uny rewarded ad watched to the end in the drive paid nothing: \"getRewardGame\" was not set "
             "at its request";
    }
  }

  // The odel network pays when its video finishes, except in the drive after a resume since the
  // request: the stored pause mark then stops it once. A mark already up at the request is no reason.
  for (int i = 0; i < f.rewardedCompletions[index(AdNetwork::Odel)]; ++i) {
    const bool stoppedByMark = f.inDrive && value(f.before, keys::getPauseGame) >= 1 &&
                               has(f.after, keys::getPauseGame) && value(f.after, keys::getPauseGame) == 0;
    if (!stoppedByMark) {
      payments_.push_back({AdNetwork::Odel, false, frame_, "an odel rewarded ad watched to the end", ""});
    } else if (pauseMarkAtOdelRequest_ > 0) {
      return "an odel rewarded ad watched to the end in the drive paid nothing: \"getPauseGame\" was " +
             std::to_string(pauseMarkAtOdelRequest_) + " already at its request";
    } else {
      withheld.push_back("odel in the drive: a resume since the request raised \"getPauseGame\"");
    }
  }
  // A network that pays at the request to show (max) owes it before the ad runs.
  for (const AdNetworkRow& row : kAdNetworkTable) {
    if (row.pays != RewardMoment::AtRequest) continue;
    for (int i = 0; i < f.rewardedShowRequests[index(row.network)]; ++i)
      payments_.push_back(
          {row.network, true, frame_, "a " + std::string(row.name) + " rewarded ad asked to show", ""});
  }
  return {};
}

std::string InvariantChecker::checkAppOpen(const FrameRecord& f) {
  std::erase_if(appOpenMoments_, [this](const Moment& m) { return frame_ - m.frame >= kPaymentFrames; });
  if (f.appAdOn == 1)
    for (int i = 0; i < f.menuResumes; ++i) appOpenMoments_.push_back({AdNetwork::Max, frame_});
  if (f.appAdAdmob == 1)
    for (int i = 0; i < f.foregrounds; ++i) appOpenMoments_.push_back({AdNetwork::Momob, frame_});
  for (const AdNetwork network : {AdNetwork::Max, AdNetwork::Momob}) {
    for (int i = 0; i < f.appOpenShowRequests[index(network)]; ++i) {
      const auto moment = std::find_if(appOpenMoments_.begin(), appOpenMoments_.end(),
                                       [network](const Moment& m) { return m.network == network; });
      if (moment != appOpenMoments_.end()) {
        appOpenMoments_.erase(moment);
        continue;
      }
      return network == AdNetwork::Max
                 ? "a max app-open ad was shown without a resume in the menu that \"appAdOn\" 1 allows"
                 : "a momob app-open ad was shown without a return to the foreground that \"appAdAdmob\" 1 "
                   "allows";
    }
  }
  return {};
}

InvariantChecker::Result InvariantChecker::check(const FrameRecord& f) {
  ++frame_;
  Result result;
  auto broke = [&result](std::string what) {
    result.broken = std::move(what);
    return result;
  };
  // A payment owed for an ad is taken by a reward within its frames, counted from the ad's end (from
  // the request for max), so frames that do or do not run while an ad is up change nothing here.
  std::string unpaid;
  for (const Payment& p : payments_) {
    if (frame_ - p.frame < kPaymentFrames || p.owedFor.empty() || !unpaid.empty()) continue;
    if (!p.carriedBy.empty() && value(f.before, p.carriedBy) > 0) continue;  // still in its mailbox
    unpaid = p.owedFor + " paid nothing";
  }
  std::erase_if(payments_, [this](const Payment& p) { return frame_ - p.frame >= kPaymentFrames; });

  if (!f.errors.empty()) return broke("an error was logged: " + f.errors.front());
  if (!unpaid.empty()) return broke(unpaid);
  if (!f.overlaps.empty()) return broke(f.overlaps.front());
  if (std::string why = checkAppOpen(f); !why.empty()) return broke(why);

  const std::int64_t coinsBefore = value(f.before, keys::coinsReward, keys::kStartingCoins);
  const std::int64_t coinsAfter = value(f.after, keys::coinsReward, keys::kStartingCoins);
  const std::int64_t creditBefore = value(f.before, keys::coins, keys::kStartingStoreCredit);
  const std::int64_t creditAfter = value(f.after, keys::coins, keys::kStartingStoreCredit);
  if (coinsAfter < 0) return broke("the coin balance \"coinsReward\" is " + std::to_string(coinsAfter));
  if (creditAfter < 0) return broke("the store credit \"coins\" is " + std::to_string(creditAfter));

  if (std::string why = owePayments(f, result.withheld); !why.empty()) return broke(why);

  for (int n : f.trialTrucks)
    if (std::find(trialTrucks_.begin(), trialTrucks_.end(), n) == trialTrucks_.end())
      trialTrucks_.push_back(n);

  // A truck is unlocked by its own payment in the same frame: the flat price or its graded one.
  int unlockedHere = 0;
  for (int n = 1; n < kTrucks; ++n) {
    const auto key = keys::carPurchased(n);
    if (value(f.before, key) >= 1 || value(f.after, key) < 1) continue;
    const bool flat = coinsBefore - coinsAfter == kFlatPrice;
    const bool graded = creditBefore - creditAfter == static_cast<std::int64_t>(n) * kPricePerTruckNumber;
    if ((!flat && !graded) || ++unlockedHere > 1)
      return broke(truck(n) + " was unlocked without its payment");
  }
  if (f.driveBegan) {
    const auto car = static_cast<int>(value(f.after, keys::car));
    const bool owned = car == 0 || value(f.after, keys::carPurchased(car)) >= 1;
    const bool trial = std::find(trialTrucks_.begin(), trialTrucks_.end(), car) != trialTrucks_.end();
    if (car > 0 && car < kTrucks && !owned && !trial)
      return broke("the drive began with " + truck(car) + ", locked and never given a trial view");
  }

  // Coins come only in the menu, 1000 at a time, each for a payment. A wipe of the store is no reward.
  const bool wiped = has(f.before, keys::coinsReward) && !has(f.after, keys::coinsReward);
  const std::int64_t gained = coinsAfter - coinsBefore;
  if (gained > 0 && !wiped) {
    if (f.inDrive) return broke("a coin reward of " + std::to_string(gained) + " during the drive");
    if (gained % kCoinReward != 0) return broke("a coin reward of " + std::to_string(gained));
    for (std::int64_t i = 0; i < gained / kCoinReward; ++i) {
      const auto p = takePayment();
      if (!p) return broke("a coin reward of 1000 with no ad that pays for it");
      result.rewards.push_back({kCoinReward, p->network, p->beforeCompletion});
    }
  }

  // A time reward is My_Rewardtime's: the countdown made unlimited and its mark shown, for a payment.
  if (f.timerBefore && f.timerAfter && *f.timerAfter > *f.timerBefore + kTimeRewardRise) {
    if (!f.unlimitedShown) return broke("a time reward outside My_Rewardtime");
    const auto p = takePayment();
    if (!p) return broke("a time reward with no ad that pays for it");
    result.rewards.push_back({0, p->network, p->beforeCompletion});
  }
  return result;
}

}  // namespace lh
