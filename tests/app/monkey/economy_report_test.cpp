// The economy report's counting over two sessions, and the same figures in its table, CSV and JSON.
#include "app/monkey/economy_report.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

namespace lh {
namespace {

constexpr Placement kMaxRewarded{AdNetwork::Max, AdKind::Rewarded};
constexpr Placement kUnyRewarded{AdNetwork::Uny, AdKind::Rewarded};
constexpr Placement kOdelInterstitial{AdNetwork::Odel, AdKind::Interstitial};

SimKindStats counts(int filled, int failed, int shows, int completions) {
  SimKindStats s;
  s.loadsFilled = filled;
  s.loadsFailed = failed;
  s.shows = shows;
  s.completions = completions;
  return s;
}

class EconomyReportTest : public testing::Test {
 protected:
  // Two sessions. The first: max pays twice at the request, one of those ads is watched; uny pays once
  // after its completion. The second: max pays once and the session ends with its ad still running.
  EconomyReportTest() : report_({"Banner_Android", "Interstitial_Android", "Rewarded_Android"}) {
    report_.rewardPaid(kMaxRewarded, 1000, true);
    report_.rewardPaid(kMaxRewarded, 0, true);
    report_.completed(kMaxRewarded);
    report_.completed(kUnyRewarded);
    report_.rewardPaid(kUnyRewarded, 1000, false);
    report_.sessionEnded({{kMaxRewarded, counts(3, 1, 2, 1)},
                          {kUnyRewarded, counts(2, 0, 1, 1)},
                          {kOdelInterstitial, counts(0, 0, 0, 0)}});
    report_.rewardPaid(kMaxRewarded, 1000, true);
    report_.sessionEnded({{kMaxRewarded, counts(1, 0, 1, 0)}, {kOdelInterstitial, counts(0, 4, 0, 0)}});
  }
  EconomyReport report_;
};

TEST_F(EconomyReportTest, CountsRequestsShowsAndRewardsAndWhatWasPaidForNothing) {
  const PlacementFigures& max = report_.figures().at(kMaxRewarded);
  EXPECT_EQ(max.requests, 5);
  EXPECT_EQ(max.fills, 4);
  EXPECT_EQ(max.shows, 3);
  EXPECT_EQ(max.completions, 1);
  EXPECT_EQ(max.coinsPaid, 2000);
  EXPECT_EQ(max.timeRewards, 1);
  // Of three rewards paid at the request one ad was watched: one skipped, one cut short by the session end.
  EXPECT_EQ(max.paidWithoutCompletion, 2);
  const PlacementFigures& uny = report_.figures().at(kUnyRewarded);
  EXPECT_EQ(uny.coinsPaid, 1000);
  EXPECT_EQ(uny.paidWithoutCompletion, 0);
  EXPECT_EQ(report_.figures().at(kOdelInterstitial).requests, 4);
}

TEST_F(EconomyReportTest, WritesTheSameRowsAsTableCsvAndJson) {
  std::ostringstream csv;
  report_.writeCsv(csv);
  EXPECT_EQ(csv.str(),
            "network,placement,requests,fills,shows,completions,coins,time_rewards,paid_without_completion\n"
            "uny,Rewarded_Android,2,2,1,1,1000,0,0\n"
            "max,rewarded,5,4,3,1,2000,1,2\n"
            "odel,interstitial,4,0,0,0,0,0,0\n");

  const nlohmann::json rows = report_.toJson().at("placements");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1], (nlohmann::json{{"network", "max"},
                                     {"placement", "rewarded"},
                                     {"kind", "rewarded"},
                                     {"requests", 5},
                                     {"fills", 4},
                                     {"shows", 3},
                                     {"completions", 1},
                                     {"coins", 2000},
                                     {"time_rewards", 1},
                                     {"paid_without_completion", 2}}));

  std::ostringstream table;
  report_.writeTable(table);
  EXPECT_NE(table.str().find("uny Rewarded_Android"), std::string::npos);
  EXPECT_NE(table.str().find("max rewarded"), std::string::npos);
  EXPECT_EQ(table.str().find("uny Banner_Android"), std::string::npos)
      << "rows of nothing but zeros are left out";
}

}  // namespace
}  // namespace lh
