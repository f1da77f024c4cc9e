// The economy's rules against hand-made frames: each broken rule is caught, and the lawful ways to pay,
// unlock and reward pass with the payment they were matched to.
#include "app/monkey/invariant_checker.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lh {
namespace {

constexpr auto kUny = static_cast<std::size_t>(AdNetwork::Uny);
constexpr auto kMax = static_cast<std::size_t>(AdNetwork::Max);
constexpr auto kOdel = static_cast<std::size_t>(AdNetwork::Odel);

// A menu frame with a player holding 5000 coins and truck 0.
FrameRecord menuFrame() {
  FrameRecord f;
  f.before = {{"coinsReward", 5000}, {"coins", 200000}, {"car", 0}, {"menuScene", 2}};
  f.after = f.before;
  return f;
}

FrameRecord driveFrame(double timerBefore, double timerAfter) {
  FrameRecord f = menuFrame();
  f.inDrive = true;
  f.timerBefore = timerBefore;
  f.timerAfter = timerAfter;
  return f;
}

struct Case {
  const char* name;
  std::vector<std::function<FrameRecord()>> frames;  // the history, in order; the last one is judged
  std::string broken;                                // what the last frame broke; empty: nothing
  std::vector<PaidReward> rewards = {};              // what the last frame paid
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class InvariantCheckerTest : public testing::TestWithParam<Case> {};

TEST_P(InvariantCheckerTest, JudgesTheLastFrameOfItsHistory) {
  InvariantChecker checker;
  InvariantChecker::Result result;
  for (const auto& frame : GetParam().frames) result = checker.check(frame());
  EXPECT_EQ(result.broken, GetParam().broken);
  ASSERT_EQ(result.rewards.size(), GetParam().rewards.size());
  for (std::size_t i = 0; i < result.rewards.size(); ++i) {
    EXPECT_EQ(result.rewards[i].coins, GetParam().rewards[i].coins);
    EXPECT_EQ(result.rewards[i].network, GetParam().rewards[i].network);
    EXPECT_EQ(result.rewards[i].beforeCompletion, GetParam().rewards[i].beforeCompletion);
  }
}

FrameRecord coinsTo(int coins, std::function<void(FrameRecord&)> also = {}) {
  FrameRecord f = menuFrame();
  f.after["coinsReward"] = coins;
  if (also) also(f);
  return f;
}

INSTANTIATE_TEST_SUITE_P(
    Broken, InvariantCheckerTest,
    testing::Values(
        Case{"negativeCoins", {[] { return coinsTo(-1000); }}, "the coin balance \"coinsReward\" is -1000"},
        Case{"negativeStoreCredit",
             {[] {
               FrameRecord f = menuFrame();
               f.after["coins"] = -5;
               return f;
             }},
             "the store credit \"coins\" is -5"},
        Case{"unlockWithoutPayment",
             {[] {
               FrameRecord f = menuFrame();
               f.after["carpurchased4"] = 1;
               return f;
             }},
             "truck 4 was unlocked without its payment"},
        Case{"unlockAtTheWrongGradedPrice",
             {[] {
               FrameRecord f = menuFrame();
               f.after["coins"] = 197000;
               f.after["carpurchased4"] = 1;
               return f;
             }},
             "truck 4 was unlocked without its payment"},
        Case{"twoUnlocksForOnePrice",
             {[] {
               FrameRecord f = coinsTo(4000);
               f.after["carpurchased2"] = 1;
               f.after["carpurchased3"] = 1;
               return f;
             }},
             "truck 3 was unlocked without its payment"},
        Case{"lockedTruckDrivenWithoutTrial",
             {[] {
               FrameRecord f = driveFrame(60, 60);
               f.driveBegan = true;
               f.after["car"] = 7;
               return f;
             }},
             "the drive began with truck 7, locked and never given a trial view"},
        Case{"rewardOf999",
             {[] { return coinsTo(5999, [](FrameRecord& f) { f.rewardedCompletions[kOdel] = 1; }); }},
             "a coin reward of 999"},
        Case{"coinsWithoutAnAd",
             {[] { return coinsTo(6000); }},
             "a coin reward of 1000 with no ad that pays for it"},
        Case{"twoRewardsForOneAd",
             {[] { return coinsTo(7000, [](FrameRecord& f) { f.rewardedShowRequests[kMax] = 1; }); }},
             "a coin reward of 1000 with no ad that pays for it",
             {{1000, AdNetwork::Max, true}}},
        Case{"paymentLongGone",
             {[] { return coinsTo(5000, [](FrameRecord& f) { f.rewardedCompletions[kOdel] = 1; }); },
              [] { return menuFrame(); }, [] { return coinsTo(6000); }},
             "a coin reward of 1000 with no ad that pays for it"},
        Case{"coinsInTheDrive",
             {[] {
               FrameRecord f = driveFrame(60, 60);
               f.after["coinsReward"] = 6000;
               f.rewardedCompletions[kOdel] = 1;
               return f;
             }},
             "a coin reward of 1000 during the drive"},
        Case{"mailboxPostedWithoutUny",
             {[] {
               FrameRecord f = menuFrame();
               f.after["getReward"] = 1;
               f.rewardedCompletions[kOdel] = 1;
               return f;
             }},
             "\"getReward\" was posted without a completed uny rewarded ad"},
        Case{"timeRewardOutsideMyRewardtime",
             {[] {
               FrameRecord f = driveFrame(4, 40000);
               f.rewardedCompletions[kOdel] = 1;
               return f;
             }},
             "a time reward outside My_Rewardtime"},
        Case{"timeRewardWithoutAnAd",
             {[] {
               FrameRecord f = driveFrame(4, 40000);
               f.unlimitedShown = true;
               return f;
             }},
             "a time reward with no ad that pays for it"},
        Case{"errorLine",
             {[] {
               FrameRecord f = menuFrame();
               f.errors = {"MenuScript.update: missing reference CoinText"};
               return f;
             }},
             "an error was logged: MenuScript.update: missing reference CoinText"}),
    [](const testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Lawful, InvariantCheckerTest,
    testing::Values(
        Case{"odelPaysWhenItsAdFinishes",
             {[] { return coinsTo(6000, [](FrameRecord& f) { f.rewardedCompletions[kOdel] = 1; }); }},
             "",
             {{1000, AdNetwork::Odel, false}}},
        Case{"odelCallbackOneFrameLate",
             {[] {
                FrameRecord f = menuFrame();
                f.rewardedCompletions[kOdel] = 1;
                return f;
              },
              [] { return coinsTo(6000); }},
             "",
             {{1000, AdNetwork::Odel, false}}},
        Case{"maxPaysAtTheRequest",
             {[] { return coinsTo(6000, [](FrameRecord& f) { f.rewardedShowRequests[kMax] = 1; }); }},
             "",
             {{1000, AdNetwork::Max, true}}},
        Case{"unyPaysThroughTheMailbox",
             {[] {
                FrameRecord f = menuFrame();
                f.after["getReward"] = 1;
                f.rewardedCompletions[kUny] = 1;
                return f;
              },
              [] {
                FrameRecord f = coinsTo(6000);
                f.before["getReward"] = 1;
                f.after["getReward"] = 0;
                return f;
              }},
             "",
             {{1000, AdNetwork::Uny, false}}},
        Case{"flatPriceUnlock",
             {[] { return coinsTo(4000, [](FrameRecord& f) { f.after["carpurchased9"] = 1; }); }},
             ""},
        Case{"gradedPriceUnlock",
             {[] {
               FrameRecord f = menuFrame();
               f.after["coins"] = 191000;
               f.after["carpurchased9"] = 1;
               return f;
             }},
             ""},
        Case{"trialViewDrive",
             {[] {
                FrameRecord f = menuFrame();
                f.trialTrucks = {7};
                return f;
              },
              [] {
                FrameRecord f = driveFrame(60, 60);
                f.driveBegan = true;
                f.after["car"] = 7;
                return f;
              }},
             ""},
        Case{"wipeIsNoReward",
             {[] {
               FrameRecord f = menuFrame();
               f.before["coinsReward"] = 300;
               f.after.clear();
               return f;
             }},
             ""},
        Case{"refillIsNoReward", {[] { return driveFrame(4, 100); }}, ""},
        Case{"timeRewardFromMax",
             {[] {
               FrameRecord f = driveFrame(4, 40000);
               f.unlimitedShown = true;
               f.rewardedShowRequests[kMax] = 1;
               return f;
             }},
             "",
             {{0, AdNetwork::Max, true}}}),
    [](const testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

TEST(InvariantCheckerRestartTest, ARestartForgetsTrialViews) {
  InvariantChecker checker;
  FrameRecord trial = menuFrame();
  trial.trialTrucks = {3};
  checker.check(trial);
  checker.restart();
  FrameRecord drive = driveFrame(60, 60);
  drive.driveBegan = true;
  drive.after["car"] = 3;
  EXPECT_EQ(checker.check(drive).broken, "the drive began with truck 3, locked and never given a trial view");
}

}  // namespace
}  // namespace lh
