// The state panel's figures and its profile controls.
#include "platform/ads/sim/ad_state_panel.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <sstream>
#include <string>

#include "platform/engine/references.hpp"

namespace lh {
namespace {

// Shows the simulated networks' live figures and edits their profiles. A network's request for a
// screen reaches open through the handler registered in awake, and update rewrites the texts while
// the screen is active. The controls write straight to the profiles held by the SimAdNetworks
// service and then refresh, so the panel keeps no copy of them.
constexpr std::array kLatencySteps{0.0, 0.5, 2.0, 5.0};

}  // namespace

std::string kindStateLine(const SimAdNetworks& ads, AdNetwork network, AdKind kind) {
  const SimKindStats& k = ads.stats(network).kind(kind);
  std::ostringstream line;
  // The fill word is the profile's setting for coming loads, the loaded word what the network
  // holds now, so "nofill, loaded" is possible after a toggle.
  line << adKindName(kind) << ": " << (ads.profile(network).fills(kind) ? "fill" : "nofill") << ", "
       << (ads.loaded(network, kind) ? "loaded" : "not loaded") << ", " << k.shows << " shows, "
       << k.completions << " completed";
  if (k.lastError)
    line << ", last error " << adErrorKindName(k.lastError->kind) << " (" << k.lastError->message << ")";
  return line.str();
}

std::string networkStateLine(const SimAdNetworks& ads, AdNetwork network) {
  const SimAdProfile& profile = ads.profile(network);
  std::ostringstream line;
  line << adNetworkName(network) << ": " << (ads.initialised(network) ? "initialised" : "not initialised")
       << ", shows end " << showOutcomeWord(profile.showOutcome) << ", latency " << profile.loadLatencySeconds
       << " s";
  return line.str();
}

void AdStatePanel::awake() {
  // The lambda captures a bare this; passing the panel as owner ties the handler to its life.
  service<SimAdNetworks>().addScreenHandler(
      *this, [this](AdNetwork network, SimScreen which) { open(network, which); });
}

void AdStatePanel::update() {
  if (screen->activeInHierarchy()) refresh();
}

void AdStatePanel::open(AdNetwork network, SimScreen which) {
  title->setText(std::string(adNetworkName(network)) + " " + std::string(simScreenName(which)));
  screen->setActive(true);
  refresh();
}

void AdStatePanel::close() { screen->setActive(false); }

void AdStatePanel::toggleFill(AdNetwork network, AdKind kind) {
  SimAdProfile& profile = service<SimAdNetworks>().profile(network);
  profile.setFill(kind, !profile.fills(kind));
  refresh();
}

void AdStatePanel::cycleOutcome(AdNetwork network) {
  SimAdProfile& profile = service<SimAdNetworks>().profile(network);
  // Relies on the current outcome being listed in kShowOutcomes; Failed is last and wraps to
  // Completed.
  const auto at = std::find(kShowOutcomes.begin(), kShowOutcomes.end(), profile.showOutcome);
  profile.showOutcome = at + 1 == kShowOutcomes.end() ? kShowOutcomes.front() : *(at + 1);
  refresh();
}

void AdStatePanel::cycleLatency(AdNetwork network) {
  SimAdProfile& profile = service<SimAdNetworks>().profile(network);
  // Takes the first step strictly above the current latency, so a value between steps works too:
  // 1.0 goes to 2.0, while 5.0 or more wraps to 0.0. This needs kLatencySteps in ascending order.
  const auto next = std::find_if(kLatencySteps.begin(), kLatencySteps.end(),
                                 [&](double step) { return step > profile.loadLatencySeconds; });
  profile.loadLatencySeconds = next == kLatencySteps.end() ? kLatencySteps.front() : *next;
  refresh();
}

void AdStatePanel::refresh() {
  const SimAdNetworks& ads = service<SimAdNetworks>();
  const std::vector<AdNetwork>& networks = scriptableAdNetworks();
  // Stops at the shorter of networks and columns, so a spare column keeps its old text.
  for (std::size_t i = 0; i < networks.size() && i < columns.size(); ++i) {
    columns[i].state->setText(networkStateLine(ads, networks[i]));
    const std::span<const AdKind> kinds = adNetworkRow(networks[i]).kinds;
    for (std::size_t k = 0; k < kinds.size() && k < columns[i].kinds.size(); ++k)
      columns[i].kinds[k]->setText(kindStateLine(ads, networks[i], kinds[k]));
  }
}

void AdStatePanel::references(ReferenceVisitor& v) const {
  v.required("screen", screen);
  v.required("title", title);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const std::string column = "columns[" + std::to_string(i) + "]";
    v.required(column + ".state", columns[i].state);
    v.required(column + ".kinds", columns[i].kinds);
  }
}

}  // namespace lh
