// What every simulated network shares: its profile, its counts, and the timing of its events.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/ads/ad_types.hpp"
#include "platform/ads/sim/ad_presenter.hpp"
#include "platform/ads/sim/sim_ad_profile.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/main_thread_queue.hpp"

namespace lh {

/// What a network was asked and how it answered, for tests and scenario scripts.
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
  /// Fill or no fill of `kind` by the profile, after the latency.
  void load(AdKind kind, Done done);
  /// A load the network turns down (not initialised, no ad unit): `why` after the latency.
  void refuseLoad(AdKind kind, AdError why, Done done);
  /// A load, or before a successful initialisation its refusal as not initialised.
  void loadOnceInitialised(AdKind kind, Done done);
  /// Plays an ad by the profile, through the presenter.
  void show(AdKind kind, ShowSteps steps);
  /// A show the network turns down (nothing loaded, not initialised): `why` at the next delivery.
  void refuseShow(AdKind kind, AdError why, std::function<void(const AdError&)> failed);

  /// Writes "sim <network>: <text>". Callers never pass keys or ids.
  void log(std::string_view text) const;

 private:
  /// Counts the request and answers with `error` (none: filled) after the latency it has now.
  void answerLoad(AdKind kind, std::optional<AdError> error, Done done);
  void finishShow(const AdShowRequest& request, ShowOutcome outcome, const ShowSteps& steps);

  AdNetwork network_;
  MainThreadQueue& queue_;
  AdPresenter& presenter_;
  Log& log_;
  SimAdProfile profile_;
  SimAdStats stats_;
  bool initialised_ = false;
  // Posted tasks and presenter answers check it, so nothing reaches a network that is gone.
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace lh
