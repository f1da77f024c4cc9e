// Counting the economy report and writing it as a table, CSV and JSON.
#include "app/monkey/economy_report.hpp"

#include <array>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "platform/ads/ad_network_table.hpp"

namespace lh {
namespace {

// Rows can exist with nothing counted, because sessionEnded makes one for each placement it is
// handed; the writers use this to leave them out. The fields are listed by hand, apart from
// kColumns, so a new figure has to be added in both places.
bool anyFigure(const PlacementFigures& f) {
  return f.requests || f.fills || f.shows || f.completions || f.coinsPaid || f.timeRewards ||
         f.paidWithoutCompletion;
}

// Pairs a heading with a pointer to the member it stands for, so that adding, writing and reading
// can loop over the figures without naming them.
struct Column {
  const char* heading;
  std::int64_t PlacementFigures::*figure;
};
// The order here is the column order of the table and the CSV. The headings are also the JSON keys
// fromJson requires, so renaming one makes reports saved earlier unreadable.
constexpr std::array kColumns{
    Column{"requests", &PlacementFigures::requests},
    Column{"fills", &PlacementFigures::fills},
    Column{"shows", &PlacementFigures::shows},
    Column{"completions", &PlacementFigures::completions},
    Column{"coins", &PlacementFigures::coinsPaid},
    Column{"time_rewards", &PlacementFigures::timeRewards},
    Column{"paid_without_completion", &PlacementFigures::paidWithoutCompletion},
};

}  // namespace

EconomyReport::EconomyReport(UnyPlacements uny) : uny_(std::move(uny)) {}

// A reward paid early is counted as paid at once and also held in unsettled_, until completed
// takes it off or sessionEnded turns it into a paidWithoutCompletion.
void EconomyReport::rewardPaid(Placement placement, int coins, bool beforeCompletion) {
  PlacementFigures& f = figures_[placement];
  if (coins > 0) {
    f.coinsPaid += coins;
  } else {
    ++f.timeRewards;
  }
  if (beforeCompletion) ++unsettled_[placement];
}

// The count stops at 0, since a completion whose reward was not paid early has nothing to settle.
// With two early rewards and one completion, 1 stays unsettled. The completions figure itself
// comes from sessionEnded.
void EconomyReport::completed(Placement placement) {
  auto found = unsettled_.find(placement);
  if (found != unsettled_.end() && found->second > 0) --found->second;
}

// The counts are added as they stand, so they must be one session's totals, handed over once. With
// 3 loads filled and 2 failed, requests grows by 5 and fills by 3.
void EconomyReport::sessionEnded(const std::map<Placement, SimKindStats>& counts) {
  for (const auto& [placement, stats] : counts) {
    PlacementFigures& f = figures_[placement];
    f.requests += stats.loadsFilled + stats.loadsFailed;
    f.fills += stats.loadsFilled;
    f.shows += stats.shows;
    f.completions += stats.completions;
  }
  // Emptied after the transfer, or a completion in the next session would settle a reward left
  // over from this one.
  for (auto& [placement, count] : unsettled_) figures_[placement].paidWithoutCompletion += count;
  unsettled_.clear();
}

// The other report's unsettled rewards are not carried over, hence the need for its sessions to
// have ended. This report keeps its own uny names.
void EconomyReport::add(const EconomyReport& other) {
  for (const auto& [placement, f] : other.figures_) {
    PlacementFigures& sum = figures_[placement];
    for (const Column& c : kColumns) sum.*c.figure += f.*c.figure;
  }
  for (const auto& [why, count] : other.withheld_) withheld_[why] += count;
}

// The network's name always comes first, followed by a space; writeCsv and toJson cut at the first
// space to get the placement alone.
std::string EconomyReport::name(Placement placement) const {
  std::string text(adNetworkName(placement.network));
  if (!adNetworkRow(placement.network).placementsNamed)
    return text + " " + std::string(adKindName(placement.kind));
  switch (placement.kind) {
    case AdKind::Interstitial:
      return text + " " + uny_.interstitial;
    case AdKind::Rewarded:
      return text + " " + uny_.rewarded;
    case AdKind::Banner:
      return text + " " + uny_.banner;
    case AdKind::AppOpen:
      break;
  }
  // App-open ads have no placement name to show, so they fall back to the kind.
  return text + " " + std::string(adKindName(placement.kind));
}

void EconomyReport::writeTable(std::ostream& out) const {
  constexpr int kNameWidth = 26;
  out << std::left << std::setw(kNameWidth) << "placement" << std::right;
  for (const Column& c : kColumns) out << " " << c.heading;
  out << "\n";
  for (const auto& [placement, f] : figures_) {
    if (!anyFigure(f)) continue;
    out << std::left << std::setw(kNameWidth) << name(placement) << std::right;
    // Each number is padded to its heading's length, 5 for "fills"; a longer number is printed
    // whole and shifts the rest of its line.
    for (const Column& c : kColumns)
      out << " " << std::setw(static_cast<int>(std::string_view(c.heading).size())) << f.*c.figure;
    out << "\n";
  }
  for (const auto& [why, count] : withheld_)
    out << "watched to the end, paid nothing: " << why << ": " << count << "\n";
}

void EconomyReport::writeCsv(std::ostream& out) const {
  out << "network,placement";
  for (const Column& c : kColumns) out << "," << c.heading;
  out << "\n";
  for (const auto& [placement, f] : figures_) {
    if (!anyFigure(f)) continue;
    const std::string full = name(placement);
    // "uny Rewarded_Android" is cut to "Rewarded_Android", as the network already has its own
    // column.
    out << adNetworkName(placement.network) << "," << full.substr(full.find(' ') + 1);
    for (const Column& c : kColumns) out << "," << f.*c.figure;
    out << "\n";
  }
}

// The kind is written beside the placement because fromJson rebuilds the map key from network and
// kind, while the placement may be a uny name. Unsettled rewards are not written, so sessions
// should have ended first.
nlohmann::json EconomyReport::toJson() const {
  nlohmann::json rows = nlohmann::json::array();
  for (const auto& [placement, f] : figures_) {
    if (!anyFigure(f)) continue;
    const std::string full = name(placement);
    nlohmann::json row{{"network", adNetworkName(placement.network)},
                       {"placement", full.substr(full.find(' ') + 1)},
                       {"kind", adKindName(placement.kind)}};
    for (const Column& c : kColumns) row[c.heading] = f.*c.figure;
    rows.push_back(std::move(row));
  }
  return {{"placements", std::move(rows)}, {"withheld", withheld_}};
}

// Uny names are recovered from the rows themselves, so a placement without a row leaves its name
// unset.
EconomyReport EconomyReport::fromJson(const nlohmann::json& doc) {
  try {
    EconomyReport report({});
    for (const nlohmann::json& row : doc.at("placements")) {
      const std::string network = row.at("network").get<std::string>();
      const std::string kind = row.at("kind").get<std::string>();
      const std::optional<AdNetwork> n = byName(kAdNetworks, adNetworkName, network);
      const std::optional<AdKind> k = byName(kAdKinds, adKindName, kind);
      // Not a JSON exception, so it passes the catch below and reaches the caller with this
      // message unchanged.
      if (!n || !k) throw std::runtime_error("a row of an unknown placement: " + network + " " + kind);
      const Placement placement{*n, *k};
      if (adNetworkRow(*n).placementsNamed) {
        const std::string id = row.at("placement").get<std::string>();
        if (*k == AdKind::Interstitial) report.uny_.interstitial = id;
        if (*k == AdKind::Rewarded) report.uny_.rewarded = id;
        if (*k == AdKind::Banner) report.uny_.banner = id;
      }
      PlacementFigures& f = report.figures_[placement];
      // Figures are assigned, not added: if a placement appears twice, the later row wins. A
      // missing heading makes at() throw.
      for (const Column& c : kColumns) f.*c.figure = row.at(c.heading).get<std::int64_t>();
    }
    report.withheld_ = doc.at("withheld").get<std::map<std::string, int>>();
    return report;
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(std::string("not an economy report: ") + e.what());
  }
}

}  // namespace lh
