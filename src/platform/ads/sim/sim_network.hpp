// What every simulated network shares: its profile, its counts, and the timing of its events.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/ads/ad_types.hpp"
#include "platform/ads/sim/ad_presenter.hpp"
#include "platform/ads/sim/sim_ad_profile.hpp"
#include "platform/ads/sim/sim_decisions.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/main_thread_queue.hpp"

namespace lh {

/// One kind of ad on one network: how its loads and shows went, and why the last one did not.
struct SimKindStats {
  int loadsFilled = 0;
  int loadsFailed = 0;
  /// Show requests, refused ones included.
  int shows = 0;
  /// Shows watched to the end.
  int completions = 0;
  /// The last load or show of this kind that failed, and why; empty until one does.
  std::optional<AdError> lastError;
};

/// A network's own diagnostic screens, which the simulation stands in for with its state panel.
enum class SimScreen { MediationDebugger, AdInspector, MediationTestSuite };
/// "mediation debugger", "ad inspector", "mediation test suite".
std::string_view simScreenName(SimScreen screen);

/// What a network was asked and how it answered, for tests, scenario scripts and the state panel.
struct SimAdStats {
  int initRequests = 0;
  int loadRequests = 0;
  int loadsFilled = 0;
  int loadsFailed = 0;
  int showRequests = 0;
  int showsCompleted = 0;
  int showsSkipped = 0;
  int showsFailed = 0;
  int clicks = 0;
  int bannerShows = 0;
  /// Diagnostic screens opened: debugger, inspector, test suite.
  int screensOpened = 0;
  /// The same counts by kind of ad.
  std::array<SimKindStats, kAdKinds.size()> kinds{};

  const SimKindStats& kind(AdKind k) const { return kinds[static_cast<std::size_t>(k)]; }
  SimKindStats& kind(AdKind k) { return kinds[static_cast<std::size_t>(k)]; }
};

/// One load request as a network received it, refused ones included.
struct SimLoadRequest {
  AdNetwork network;
  /// The kind the request is counted under.
  AdKind kind;
  /// The placement or ad unit the game named; empty for a network that takes none (odel).
  std::string_view placement;
};

/// How a network turns a played ad into its own events; unset steps are skipped.
struct ShowSteps {
  /// The ad is on screen.
  std::function<void()> started;
  std::function<void()> clicked;
  /// The ad went away: watched to the end (true) or skipped.
  std::function<void(bool completed)> ended;
  /// It never reached the screen, or could not be played.
  std::function<void(const AdError&)> failed;
};

class SimNetwork {
 public:
  /// An empty error means success (initialised, filled).
  using Done = std::function<void(const std::optional<AdError>&)>;

  /// Told, on the main thread, when a network opens one of its diagnostic screens.
  using ScreenOpened = std::function<void(AdNetwork, SimScreen)>;
  /// Told of every load request at the moment it is made, on the caller's thread.
  using LoadObserver = std::function<void(const SimLoadRequest&)>;

  SimNetwork(AdNetwork network, MainThreadQueue& queue, AdPresenter& presenter, Log& log);
  SimNetwork(const SimNetwork&) = delete;
  SimNetwork& operator=(const SimNetwork&) = delete;

  /// Changes apply from the next request on.
  SimAdProfile& profile() { return profile_; }
  const SimAdStats& stats() const { return stats_; }
  /// For counts only a network itself knows about (banners, diagnostic screens).
  SimAdStats& counts() { return stats_; }
  /// Once an initialisation has succeeded; a later failed one does not undo it.
  bool initialised() const { return initialised_; }

  /// Runs `task` on the main thread after `seconds` of real time, unless this network is gone by then.
  void later(double seconds, MainThreadQueue::Task task);

  /// Answers by the profile after the latency; without `credentialGiven` (an empty key) it fails.
  void initialise(bool credentialGiven, Done done);
  /// Fill or no fill of `kind` by the profile, after the latency. `placement` only reaches the
  /// load observer.
  void load(AdKind kind, std::string_view placement, Done done);
  /// A load the network turns down (not initialised, no ad unit): `why` after the latency.
  void refuseLoad(AdKind kind, std::string_view placement, AdError why, Done done);
  /// A load, or before a successful initialisation its refusal as not initialised.
  void loadOnceInitialised(AdKind kind, std::string_view placement, Done done);
  /// Plays an ad by the profile, through the presenter.
  void show(AdKind kind, ShowSteps steps);
  /// A show the network turns down (nothing loaded, not initialised): `why` at the next delivery.
  void refuseShow(AdKind kind, AdError why, std::function<void(const AdError&)> failed);

  /// Counts and logs the opening of `screen`, and tells the one who shows it at the next delivery.
  void openScreen(SimScreen screen);
  void setScreenOpened(ScreenOpened opened) { screenOpened_ = std::move(opened); }
  /// An empty function stops the reports.
  void setLoadObserver(LoadObserver observer) { loadObserver_ = std::move(observer); }
  /// The bundle's hooks, which must outlive this network.
  void setDecisionHooks(SimDecisionHooks* hooks) { hooks_ = hooks; }
  /// The bundle's count of shows under way, which must outlive this network: raised by each show
  /// from its request, lowered at its end.
  void setShowsUnderWay(int* count) { showsUnderWay_ = count; }

  /// Writes "sim <network>: <text>". Callers never pass keys or ids.
  void log(std::string_view text) const;

 private:
  /// Counts and reports the request, and answers with `error` (none: filled) after the latency it has now.
  void answerLoad(AdKind kind, std::string_view placement, std::optional<AdError> error, Done done);
  void finishShow(const AdShowRequest& request, ShowOutcome outcome, const ShowSteps& steps);
  /// What the profile says now for a request of `type`; the caller adds the error it would answer.
  SimDecision proposal(SimDecision::Type type, AdKind kind) const;
  /// Numbers the request and lets a decision source replace what the profile proposes.
  std::pair<std::uint64_t, SimDecision> decide(const SimDecision& proposed);
  void tellDecided(std::uint64_t request, const SimDecision& decision) const;

  AdNetwork network_;
  MainThreadQueue& queue_;
  AdPresenter& presenter_;
  Log& log_;
  SimAdProfile profile_;
  SimAdStats stats_;
  bool initialised_ = false;
  ScreenOpened screenOpened_;
  LoadObserver loadObserver_;
  SimDecisionHooks* hooks_ = nullptr;
  int* showsUnderWay_ = nullptr;
  // Posted tasks and presenter answers check it, so nothing reaches a network that is gone.
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace lh
