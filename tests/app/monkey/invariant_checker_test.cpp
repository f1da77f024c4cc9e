// The economy's rules against hand-made frames: each broken rule is caught, and the lawful ways to pay,
// unlock, reward, go unpaid and show an app-open ad pass with the payment or the reason they were matched to.
#include "app/monkey/invariant_checker.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lh {
namespace {

// Builds frame records by hand, feeds them one by one to a fresh checker and compares its verdict
// on the last with the expected one. The helpers start from a quiet frame in which nothing
// changes, and a case then alters just the fields its rule is about. What earlier frames leave
// behind, such as an ad still owed its payment or a truck seen on trial, lives in the checker, so
// the order of a history matters. One test body serves both tables, the broken rules and the
// lawful look-alikes, and the restart test drives the checker directly.
constexpr auto kUny = static_cast<std::size_t>(AdNetwork::Uny);
constexpr auto kMax = static_cast<std::size_t>(AdNetwork::Max);
constexpr auto kOdel = static_cast<std::size_t>(AdNetwork::Odel);
constexpr auto kMomob = static_cast<std::size_t>(AdNetwork::Momob);

// A menu frame with a player holding 5000 coins and truck 0.
FrameRecord menuFrame() {
  FrameRecord f;
  // These balances are the base for the sums in the cases: 5000 in "coinsReward" and 200000 in
  // "coins", two separate purses. Changing either number changes what the cases below mean.
  f.before = {{"coinsReward", 5000}, {"coins", 200000}, {"car", 0}, {"menuScene", 2}};
  // Both sides start equal, so a key set later on one side is the frame's whole change.
  f.after = f.before;
  return f;
}

// The stored values stay those of the menu frame, "menuScene" included; the drive is marked by
// inDrive. Equal timers mean no time was gained. A step from 4 to 100 passes as a refill, while 4
// to 40000 is judged as a time reward.
FrameRecord driveFrame(double timerBefore, double timerAfter) {
  FrameRecord f = menuFrame();
  f.inDrive = true;
  f.timerBefore = timerBefore;
  f.timerAfter = timerAfter;
  return f;
}

// The members are filled by position, so a case that expects a withheld ad but no reward must
// still write an empty list for the rewards.
struct Case {
  const char* name;
  std::vector<std::function<FrameRecord()>> frames;  // the history, in order; the last one is judged
  std::string broken;                                // what the last frame broke; empty: nothing
  std::vector<PaidReward> rewards = {};              // what the last frame paid
  std::vector<std::string> withheld = {};            // watched ads the last frame let go unpaid
};

// Must stay in the namespace of Case: GoogleTest finds it by argument lookup, and prints the name
// instead of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class InvariantCheckerTest : public testing::TestWithParam<Case> {};

TEST_P(InvariantCheckerTest, JudgesTheLastFrameOfItsHistory) {
  InvariantChecker checker;
  InvariantChecker::Result result;
  // The result is overwritten on each pass, so a complaint about an earlier frame goes unnoticed
  // here. A case must put the frame it wants judged last.
  for (const auto& frame : GetParam().frames) result = checker.check(frame());
  EXPECT_EQ(result.broken, GetParam().broken);
  EXPECT_EQ(result.withheld, GetParam().withheld);
  // An assertion rather than an expectation: with different sizes the loop below would index past
  // the end of the shorter list.
  ASSERT_EQ(result.rewards.size(), GetParam().rewards.size());
  for (std::size_t i = 0; i < result.rewards.size(); ++i) {
    EXPECT_EQ(result.rewards[i].coins, GetParam().rewards[i].coins);
    EXPECT_EQ(result.rewards[i].network, GetParam().rewards[i].network);
    // True where the coins or the time came at the show request, as with max, and false where a
    // finished ad came first, as with odel and uny.
    EXPECT_EQ(result.rewards[i].beforeCompletion, GetParam().rewards[i].beforeCompletion);
  }
}

// The drive's odel video asked for with the pause mark at `markAtRequest`, then finished, the mark up
// (a resume) and GameAdOdel's reset of it in its frame.
std::vector<std::function<FrameRecord()>> odelStoppedByTheMark(int markAtRequest) {
  // The mark is captured by value because the lambda runs long after this function has returned.
  // With 1 the mark was already up at the request, and the unpaid ad is a broken rule; with 0 it
  // rose between the two frames, and the ad is listed as withheld. Either way the verdict falls in
  // the completion's own frame.
  return {[markAtRequest] {
            FrameRecord f = driveFrame(4, 4);
            f.after["getPauseGame"] = markAtRequest;
            f.rewardedShowRequests[kOdel] = 1;
            return f;
          },
          [] {
            FrameRecord f = driveFrame(4, 4);
            // The mark is up as the frame begins and down as it ends, so a look at the after side
            // alone would miss it.
            f.before["getPauseGame"] = 1;
            f.after["getPauseGame"] = 0;
            f.rewardedCompletions[kOdel] = 1;
            return f;
          }};
}

FrameRecord appOpenShown(std::size_t network, std::function<void(FrameRecord&)> moment) {
  FrameRecord f = menuFrame();
  f.appOpenShowRequests[network] = 1;
  // Called without a check, so a caller must pass a function; an empty std::function would throw.
  // It runs last and can override what was set above.
  moment(f);
  return f;
}

// The argument is the balance after the frame, not the gain: from 5000, 6000 is a reward of 1000,
// 4000 a payment of 1000, and 5000 no change at all.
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
               // Nothing is unlocked here, so the negative balance is enough by itself to break
               // the rule.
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
               // The store credit falls by 200000 - 197000 = 3000, which does not pay for truck 4.
               // The lawful counterpart takes 9000 for truck 9.
               FrameRecord f = menuFrame();
               f.after["coins"] = 197000;
               f.after["carpurchased4"] = 1;
               return f;
             }},
             "truck 4 was unlocked without its payment"},
        Case{"twoUnlocksForOnePrice",
             {[] {
               // The 5000 - 4000 = 1000 coins spent cover one flat price. Truck 2 uses it up, so
               // the complaint names truck 3.
               FrameRecord f = coinsTo(4000);
               f.after["carpurchased2"] = 1;
               f.after["carpurchased3"] = 1;
               return f;
             }},
             "truck 3 was unlocked without its payment"},
        Case{"lockedTruckDrivenWithoutTrial",
             {[] {
               // The history holds neither a "carpurchased7" nor a trial view of truck 7. The
               // timers are equal so that no time reward confuses the verdict.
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
             "an odel rewarded ad watched to the end paid nothing"},
        Case{"coinsInTheDrive",
             {[] {
               // The amount is right and an odel ad did finish, so the place is the sole thing
               // wrong.
               FrameRecord f = driveFrame(60, 60);
               f.after["coinsReward"] = 6000;
               f.rewardedCompletions[kOdel] = 1;
               return f;
             }},
             "a coin reward of 1000 during the drive"},
        Case{"mailboxPostedWithoutUny",
             {[] {
               // The finished ad is odel's on purpose: a completion from another network does not
               // justify this mailbox.
               FrameRecord f = menuFrame();
               f.after["getReward"] = 1;
               f.rewardedCompletions[kOdel] = 1;
               return f;
             }},
             "\"getReward\" was posted without a completed uny rewarded ad"},
        Case{"timeRewardOutsideMyRewardtime",
             {[] {
               // Here the ad is present and unlimitedShown is missing; the next case turns that
               // round, so the two conditions are tested apart.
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
             "an error was logged: MenuScript.update: missing reference CoinText"},
        Case{"odelWatchedUnpaid",
             {[] {
                // The payment may come one frame late, so the debt is not yet a fault in this
                // frame. Two quiet frames follow to let that time run out.
                FrameRecord f = driveFrame(4, 4);
                f.rewardedCompletions[kOdel] = 1;
                return f;
              },
              [] { return driveFrame(4, 4); }, [] { return driveFrame(4, 4); }},
             "an odel rewarded ad watched to the end paid nothing"},
        Case{"odelStoppedByAMarkLeftFromBeforeTheRequest", odelStoppedByTheMark(1),
             "an odel rewarded ad watched to the end in the drive paid nothing: \"getPauseGame\" was 1 "
             "already "
             "at its request"},
        Case{"maxAskedAndUnpaid",
             {[] {
                // No completion is recorded: for max the request itself creates the debt.
                FrameRecord f = menuFrame();
                f.rewardedShowRequests[kMax] = 1;
                return f;
              },
              [] { return menuFrame(); }, [] { return menuFrame(); }},
             "a max rewarded ad asked to show paid nothing"},
        Case{"unyMailboxEmptiedWithoutCoins",
             {[] {
                FrameRecord f = menuFrame();
                f.after["getReward"] = 1;
                f.rewardedCompletions[kUny] = 1;
                return f;
              },
              [] {
                // The mailbox goes from 1 to 0 while the coins stay at 5000, so the reward was
                // taken out and lost. The frame after it lets the debt run out.
                FrameRecord f = menuFrame();
                f.before["getReward"] = 1;
                f.after["getReward"] = 0;
                return f;
              },
              [] { return menuFrame(); }},
             "a uny rewarded ad watched to the end paid nothing"},
        Case{"unyInTheDriveWithoutItsButton",
             {[] {
               FrameRecord f = driveFrame(4, 4);
               // Replaces both maps whole, so "getRewardGame" is absent, which counts as not set.
               // Both sides lose the coin balance alike, so no payment or reward appears.
               f.before = f.after = {{"gameScene", 1}};
               f.rewardedCompletions[kUny] = 1;
               return f;
             }},
             "a uny rewarded ad watched to the end in the drive paid nothing: \"getRewardGame\" was not set "
             "at "
             "its request"},
        Case{"maxAppOpenAsTheMenuLoads",
             {[] { return appOpenShown(kMax, [](FrameRecord& f) { f.appAdOn = 1; }); }},
             "a max app-open ad was shown without a resume in the menu that \"appAdOn\" 1 allows"},
        Case{"maxAppOpenOnAResumeWithTheSwitchOff",
             {[] { return appOpenShown(kMax, [](FrameRecord& f) { f.menuResumes = 1; }); }},
             "a max app-open ad was shown without a resume in the menu that \"appAdOn\" 1 allows"},
        Case{"momobAppOpenOnAResumeOnly",
             {[] {
               // The switch is on and the menu resumed, but foregrounds stays unset. A resume is
               // enough for max, not for momob.
               return appOpenShown(kMomob, [](FrameRecord& f) {
                 f.appAdAdmob = 1;
                 f.menuResumes = 1;
               });
             }},
             "a momob app-open ad was shown without a return to the foreground that \"appAdAdmob\" 1 allows"},
        Case{"oneAdOverAnother",
             {[] {
               // The checker passes this text on unchanged as its verdict.
               FrameRecord f = menuFrame();
               f.overlaps = {"a max appopen ad came up over a uny interstitial ad"};
               return f;
             }},
             "a max appopen ad came up over a uny interstitial ad"}),
    [](const testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

// Names must be unique within a suite. Many of these rows are the near twin of a broken one, so
// loosening or tightening a rule should fail on one side or the other.
INSTANTIATE_TEST_SUITE_P(
    Lawful, InvariantCheckerTest,
    testing::Values(
        Case{"odelPaysWhenItsAdFinishes",
             {[] { return coinsTo(6000, [](FrameRecord& f) { f.rewardedCompletions[kOdel] = 1; }); }},
             "",
             {{1000, AdNetwork::Odel, false}}},
        Case{"odelCallbackOneFrameLate",
             {[] {
                // The coins follow in the next frame, and the reward is credited to odel there,
                // although that frame has no ad event of its own.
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
                // The coins arrive in the frame that empties the mailbox, one after the
                // completion, and are still matched to uny.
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
               // A fall of 200000 - 191000 = 9000 in store credit unlocks truck 9; the coins stay
               // untouched.
               f.after["coins"] = 191000;
               f.after["carpurchased9"] = 1;
               return f;
             }},
             ""},
        Case{"trialViewDrive",
             {[] {
                FrameRecord f = menuFrame();
                // The checker must remember this view, since the drive frame that follows does not
                // mention it.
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
               // Every key vanishes at once, so the balance goes from 300 to absent. That is
               // neither a reward nor a negative balance.
               f.after.clear();
               return f;
             }},
             ""},
        Case{"refillIsNoReward", {[] { return driveFrame(4, 100); }}, ""},
        Case{"timeRewardFromMax",
             {[] {
               // The gain is time, so the expected reward carries 0 coins, and it counts as paid
               // before completion because max was merely asked to show.
               FrameRecord f = driveFrame(4, 40000);
               f.unlimitedShown = true;
               f.rewardedShowRequests[kMax] = 1;
               return f;
             }},
             "",
             {{0, AdNetwork::Max, true}}},
        Case{"odelStoppedByAResumeSinceTheRequest",
             odelStoppedByTheMark(0),
             "",
             {},
             {"odel in the drive: a resume since the request raised \"getPauseGame\""}},
        Case{"unyAfterOdelHandedTheRequestOn",
             {[] {
               FrameRecord f = menuFrame();
               // Set on both sides, so the value holds through the whole frame. The completion is
               // then excused at once, without waiting for later frames.
               f.before["getBackupReward"] = f.after["getBackupReward"] = 1;
               f.rewardedCompletions[kUny] = 1;
               return f;
             }},
             "",
             {},
             {"uny in the menu: \"getBackupReward\" is above 0 (odel handed the request on)"}},
        Case{"unyRewardWaitingInItsMailbox",
             {[] {
                FrameRecord f = driveFrame(4, 4);
                f.before["gameScene"] = f.after["gameScene"] = 1;
                // This value at the start of the frame separates the case from the broken one
                // where the drive's button was not set. The reward is then posted to
                // "getRewardShow".
                f.before["getRewardGame"] = 1;
                f.after["getRewardShow"] = 1;
                f.rewardedCompletions[kUny] = 1;
                return f;
              },
              [] {
                // The game is back in the menu with the coins unchanged and the mailbox still
                // full. While it waits there the debt does not run out.
                return coinsTo(
                    5000, [](FrameRecord& f) { f.before["getRewardShow"] = f.after["getRewardShow"] = 1; });
              },
              [] {
                // By the third frame an unpaid odel or max ad is reported; the full mailbox is
                // what keeps this one lawful.
                return coinsTo(
                    5000, [](FrameRecord& f) { f.before["getRewardShow"] = f.after["getRewardShow"] = 1; });
              }},
             ""},
        Case{"maxAppOpenOnAResumeInTheMenu",
             {[] {
               // Both conditions are needed: the broken table has one case with just the switch
               // and one with just the resume.
               return appOpenShown(kMax, [](FrameRecord& f) {
                 f.appAdOn = 1;
                 f.menuResumes = 1;
               });
             }},
             ""},
        Case{"momobAppOpenOnAReturn",
             {[] {
               return appOpenShown(kMomob, [](FrameRecord& f) {
                 f.appAdAdmob = 1;
                 f.foregrounds = 1;
               });
             }},
             ""}),
    [](const testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

TEST(InvariantCheckerRestartTest, ARestartForgetsTrialViews) {
  InvariantChecker checker;
  FrameRecord trial = menuFrame();
  trial.trialTrucks = {3};
  // The verdict is dropped; the call is made to plant the trial view in the checker.
  checker.check(trial);
  // Without this call the same two frames would pass, as the trial drive in the lawful table does
  // with truck 7.
  checker.restart();
  FrameRecord drive = driveFrame(60, 60);
  drive.driveBegan = true;
  drive.after["car"] = 3;
  EXPECT_EQ(checker.check(drive).broken, "the drive began with truck 3, locked and never given a trial view");
}

}  // namespace
}  // namespace lh
