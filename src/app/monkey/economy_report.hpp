// The economy report: per network and placement, what the networks were asked and what the game paid.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <ostream>
#include <string>

#include "platform/ads/ad_types.hpp"
#include "platform/ads/sim/sim_network.hpp"
#include "platform/ads/sim/sim_uny.hpp"

namespace lh {

/// One kind of ad on one network; for uny, one of its placements.
struct Placement {
  AdNetwork network = AdNetwork::Uny;
  AdKind kind = AdKind::Rewarded;
  auto operator<=>(const Placement&) const = default;
};

struct PlacementFigures {
  std::int64_t requests = 0;     ///< loads asked for
  std::int64_t fills = 0;        ///< loads that came back with an ad
  std::int64_t shows = 0;        ///< show requests, refused ones included
  std::int64_t completions = 0;  ///< shows watched to the end
  std::int64_t coinsPaid = 0;    ///< coins granted for this placement's ads
  std::int64_t timeRewards = 0;  ///< drives whose time was made unlimited for this placement's ads
  /// Rewards paid for an ad that was never watched to the end (paid at the request, then skipped,
  /// failed or still running when the session ended).
  std::int64_t paidWithoutCompletion = 0;
};

class EconomyReport {
 public:
  /// `uny` names the uny placements, which the report shows in place of the kind.
  explicit EconomyReport(UnyPlacements uny);

  /// A reward granted for an ad of `placement`: `coins` > 0 for coins, 0 for a time reward.
  /// `beforeCompletion`: paid at the request, before the ad could be watched.
  void rewardPaid(Placement placement, int coins, bool beforeCompletion);
  /// An ad of `placement` was watched to the end: settles the oldest reward paid before completion.
  void completed(Placement placement);
  /// A rewarded ad watched to the end that paid nothing, as the reward tables allow, and why.
  void withheld(const std::string& why) { ++withheld_[why]; }
  const std::map<std::string, int>& withheldRewards() const { return withheld_; }
  /// Adds one session's network counts and counts its unsettled rewards as paid without completion.
  void sessionEnded(const std::map<Placement, SimKindStats>& counts);

  /// Adds another report's figures and withheld rewards (of sessions that have ended) to these.
  void add(const EconomyReport& other);

  const std::map<Placement, PlacementFigures>& figures() const { return figures_; }
  /// "uny Rewarded_Android", "max rewarded".
  std::string name(Placement placement) const;

  /// The rows with any figure other than 0, one line each, under a heading; then each reason a
  /// watched ad went unpaid, with its count.
  void writeTable(std::ostream& out) const;
  /// The same rows as CSV with a header line.
  void writeCsv(std::ostream& out) const;
  /// {"placements": [{"network", "placement", "kind", figures...}], "withheld": {reason: count}}.
  nlohmann::json toJson() const;
  /// The report toJson wrote; throws std::runtime_error saying what is wrong with a document that is not
  /// one.
  static EconomyReport fromJson(const nlohmann::json& doc);

 private:
  UnyPlacements uny_;
  std::map<Placement, PlacementFigures> figures_;
  std::map<Placement, std::int64_t> unsettled_;
  std::map<std::string, int> withheld_;
};

}  // namespace lh
