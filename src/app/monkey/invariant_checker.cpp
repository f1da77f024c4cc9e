// The economy's rules: balances, unlocks, coin and time rewards matched to a payment, no error lines.
#include "app/monkey/invariant_checker.hpp"

#include <algorithm>

#include "core/keys.hpp"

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
}

std::optional<InvariantChecker::Payment> InvariantChecker::takePayment() {
  if (payments_.empty()) return std::nullopt;
  Payment p = payments_.front();
  payments_.erase(payments_.begin());
  return p;
}

InvariantChecker::Result InvariantChecker::check(const FrameRecord& f) {
  ++frame_;
  Result result;
  auto broke = [&result](std::string what) {
    result.broken = std::move(what);
    return result;
  };
  std::erase_if(payments_, [this](const Payment& p) { return frame_ - p.frame >= kPaymentFrames; });

  if (!f.errors.empty()) return broke("an error was logged: " + f.errors.front());

  const std::int64_t coinsBefore = value(f.before, keys::coinsReward, keys::kStartingCoins);
  const std::int64_t coinsAfter = value(f.after, keys::coinsReward, keys::kStartingCoins);
  const std::int64_t creditBefore = value(f.before, keys::coins, keys::kStartingStoreCredit);
  const std::int64_t creditAfter = value(f.after, keys::coins, keys::kStartingStoreCredit);
  if (coinsAfter < 0) return broke("the coin balance \"coinsReward\" is " + std::to_string(coinsAfter));
  if (creditAfter < 0) return broke("the store credit \"coins\" is " + std::to_string(creditAfter));

  // The uny network pays through its mailboxes, which only a completed uny rewarded ad may fill. The
  // completion is the payment; a mailbox emptied long after it was filled (by an earlier process,
  // or across a scene switch) pays instead, once.
  const int unyCompletions = f.rewardedCompletions[index(AdNetwork::Uny)];
  for (int i = 0; i < unyCompletions; ++i) payments_.push_back({AdNetwork::Uny, false, frame_});
  for (const auto mailbox : {keys::getReward, keys::getRewardShow}) {
    const std::string key(mailbox);
    if (value(f.before, mailbox) <= 0 && value(f.after, mailbox) > 0) {
      if (unyCompletions == 0) return broke("\"" + key + "\" was posted without a completed uny rewarded ad");
      postedAt_[key] = frame_;
    }
    const bool emptied =
        value(f.before, mailbox) > 0 && value(f.after, mailbox) <= 0 && has(f.after, mailbox);
    const auto posted = postedAt_.find(key);
    if (emptied && (posted == postedAt_.end() || frame_ - posted->second >= kPaymentFrames))
      payments_.push_back({AdNetwork::Uny, false, frame_});
  }
  // The odel network pays when its ad finishes; max at the request to show.
  for (int i = 0; i < f.rewardedCompletions[index(AdNetwork::Odel)]; ++i)
    payments_.push_back({AdNetwork::Odel, false, frame_});
  for (int i = 0; i < f.rewardedShowRequests[index(AdNetwork::Max)]; ++i)
    payments_.push_back({AdNetwork::Max, true, frame_});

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
