// Timing, counting and logging of simulated initialisations, loads and shows.
#include "platform/ads/sim/sim_network.hpp"

#include <string>
#include <utility>

namespace lh {

// Answers initialise, load and show requests from a settable profile and keeps the counts and log
// lines for them. Each request is counted at once; unless it is a refused show, proposal() then
// turns the profile into a decision, which decide() lets a hook replace. Answers come back as
// tasks on the main-thread queue and are dropped if the network has been destroyed. A show that
// does not fail outright also passes through the presenter, whose answer leads to finishShow(),
// where the outcome is counted and the caller's steps are told.
std::string_view simScreenName(SimScreen screen) {
  switch (screen) {
    case SimScreen::MediationDebugger:
      return "mediation debugger";
    case SimScreen::AdInspector:
      return "ad inspector";
    case SimScreen::MediationTestSuite:
      return "mediation test suite";
  }
  return "?";
}

SimNetwork::SimNetwork(AdNetwork network, MainThreadQueue& queue, AdPresenter& presenter, Log& log)
    : network_(network), queue_(queue), presenter_(presenter), log_(log) {}

// The task may capture a bare `this`: alive_ dies with the network, the weak pointer expires and
// the task is dropped. The check does not keep the network alive while the task runs, so the
// network must be destroyed on the thread that runs the queue.
void SimNetwork::later(double seconds, MainThreadQueue::Task task) {
  queue_.post(
      [alive = std::weak_ptr<char>(alive_), task = std::move(task)] {
        if (!alive.expired()) task();
      },
      seconds);
}

void SimNetwork::initialise(bool credentialGiven, Done done) {
  ++stats_.initRequests;
  // An initialisation has no kind of ad, so Interstitial only fills the field.
  SimDecision proposed = proposal(SimDecision::Type::Init, AdKind::Interstitial);
  // A missing key wins over the profile's own error. Either is still only a proposal: a decision
  // source that answers without an error makes the initialisation succeed.
  if (!credentialGiven) {
    proposed.error = AdError{AdErrorKind::InvalidArgument, "initialised without a key"};
  } else if (!profile_.initSucceeds) {
    proposed.error = profile_.initError;
  }
  const auto [request, decision] = decide(proposed);
  tellDecided(request, decision);
  later(decision.latencySeconds, [this, error = decision.error, done = std::move(done)] {
    log(error ? "initialisation failed: " + std::string(adErrorKindName(error->kind)) + " - " + error->message
              : std::string("initialised"));
    // Set before done() runs, so a load made from inside the callback already passes the check in
    // loadOnceInitialised().
    if (!error) initialised_ = true;
    done(error);
  });
}

void SimNetwork::load(AdKind kind, std::string_view placement, Done done) {
  std::optional<AdError> error;
  if (!profile_.fills(kind)) error = AdError{AdErrorKind::NoFill, "no ad to serve"};
  answerLoad(kind, placement, std::move(error), std::move(done));
}

void SimNetwork::refuseLoad(AdKind kind, std::string_view placement, AdError why, Done done) {
  answerLoad(kind, placement, std::move(why), std::move(done));
}

void SimNetwork::loadOnceInitialised(AdKind kind, std::string_view placement, Done done) {
  // The flag is read when the load is requested, not when its answer is due, so a load made while
  // the initialisation is still waiting out its latency is refused.
  if (initialised_) return load(kind, placement, std::move(done));
  refuseLoad(kind, placement, {AdErrorKind::NotInitialized, "load before initialisation"}, std::move(done));
}

void SimNetwork::answerLoad(AdKind kind, std::string_view placement, std::optional<AdError> error,
                            Done done) {
  ++stats_.loadRequests;
  // The placement is a view of the caller's string: an observer that keeps it must copy it, and
  // the delayed task below must not capture it.
  if (loadObserver_) loadObserver_({network_, kind, placement});
  SimDecision proposed = proposal(SimDecision::Type::Load, kind);
  proposed.error = std::move(error);
  const auto [request, decision] = decide(proposed);
  tellDecided(request, decision);
  later(decision.latencySeconds, [this, kind, error = decision.error, done = std::move(done)] {
    // The conditional picks the counter itself, so exactly one of the two goes up. Results count
    // on delivery: after three requests with one answered, loadRequests is 3 while filled and
    // failed add up to 1.
    ++(error ? stats_.loadsFailed : stats_.loadsFilled);
    SimKindStats& k = stats_.kind(kind);
    ++(error ? k.loadsFailed : k.loadsFilled);
    if (error) k.lastError = error;
    log("load " + std::string(adKindName(kind)) +
        (error ? " failed: " + std::string(adErrorKindName(error->kind)) : std::string(" filled")));
    done(error);
  });
}

void SimNetwork::show(AdKind kind, ShowSteps steps) {
  if (showsUnderWay_) ++*showsUnderWay_;
  ++stats_.showRequests;
  ++stats_.kind(kind).shows;
  // Named, not bound: the lambdas below capture them.
  const auto decided = decide(proposal(SimDecision::Type::Show, kind));
  const std::uint64_t number = decided.first;
  const SimDecision decision = decided.second;
  // Only outcome, length and click steer a show; the decision's latency and error are not used
  // here.
  const AdShowRequest request{network_, kind, decision.lengthSeconds, decision.outcome};
  // An ad that fails never reaches the screen.
  if (request.outcome == ShowOutcome::Failed) {
    later(0.0, [this, number, decision, request, steps = std::move(steps)] {
      tellDecided(number, decision);
      finishShow(request, ShowOutcome::Failed, steps);
    });
    return;
  }
  // The ad reaches the screen as the next frame starts, before the game runs in it, so the game
  // stands still from that frame on; the network tells of it (shown, clicked) as it comes up.
  queue_.postWhileCovered(
      [this, alive = std::weak_ptr<char>(alive_), number, decision, request, steps = std::move(steps)] {
        // postWhileCovered() does not go through later(), so this task has to make the check
        // itself.
        if (alive.expired()) return;
        if (steps.started) steps.started();
        if (decision.click) {
          ++stats_.clicks;
          if (steps.clicked) steps.clicked();
        }
        presenter_.present(request, [this, alive, number, decision, request, steps](ShowOutcome outcome,
                                                                                    double secondsOnScreen) {
          if (alive.expired()) return;
          // The presenter may end the ad differently from what was decided, so the hook is told
          // what happened. If Completed with a length of 5 was decided and the player skips after
          // 2, it hears Skipped and shownSeconds 2, with lengthSeconds still 5.
          SimDecision shown = decision;
          shown.outcome = outcome;
          shown.shownSeconds = secondsOnScreen;
          tellDecided(number, shown);
          // Posted, not called here, so the caller's steps do not run inside the presenter's own
          // callback.
          later(0.0, [this, request, outcome, steps] { finishShow(request, outcome, steps); });
        });
      },
      0.0);
}

// A refusal takes no request number, asks no decision source and leaves the count of shows under
// way alone. It still counts as a show request, and as a failure once delivered.
void SimNetwork::refuseShow(AdKind kind, AdError why, std::function<void(const AdError&)> failed) {
  ++stats_.showRequests;
  ++stats_.kind(kind).shows;
  later(0.0, [this, kind, why = std::move(why), failed = std::move(failed)] {
    ++stats_.showsFailed;
    stats_.kind(kind).lastError = why;
    log("show " + std::string(adKindName(kind)) + " failed: " + std::string(adErrorKindName(why.kind)));
    if (failed) failed(why);
  });
}

void SimNetwork::finishShow(const AdShowRequest& request, ShowOutcome outcome, const ShowSteps& steps) {
  // Lowered before the steps run: if ended() starts another show, the count goes from 1 to 0 and
  // back to 1 and does not reach 2.
  if (showsUnderWay_) --*showsUnderWay_;
  log("show " + std::string(adKindName(request.kind)) + " " + std::string(showOutcomeName(outcome)));
  switch (outcome) {
    case ShowOutcome::Completed:
    case ShowOutcome::Skipped:
      ++(outcome == ShowOutcome::Completed ? stats_.showsCompleted : stats_.showsSkipped);
      if (outcome == ShowOutcome::Completed) ++stats_.kind(request.kind).completions;
      if (steps.ended) steps.ended(outcome == ShowOutcome::Completed);
      break;
    case ShowOutcome::Failed: {
      ++stats_.showsFailed;
      const AdError error{AdErrorKind::ShowFailed, "the ad could not be played"};
      stats_.kind(request.kind).lastError = error;
      if (steps.failed) steps.failed(error);
      break;
    }
  }
}

SimDecision SimNetwork::proposal(SimDecision::Type type, AdKind kind) const {
  SimDecision proposed;
  proposed.type = type;
  proposed.network = network_;
  proposed.kind = kind;
  proposed.latencySeconds = profile_.loadLatencySeconds;
  proposed.outcome = profile_.showOutcome;
  proposed.lengthSeconds = profile_.showSeconds;
  proposed.click = profile_.clickDuringShow;
  return proposed;
}

// Without hooks the number is 0 and the proposal stands. With them, each request takes the current
// number, so 5 is handed out and 6 is left for the next, even if no source is set. A source's
// answer replaces the whole decision, not single fields; an empty answer keeps the proposal.
std::pair<std::uint64_t, SimDecision> SimNetwork::decide(const SimDecision& proposed) {
  if (!hooks_) return {0, proposed};
  const std::uint64_t request = hooks_->nextRequest++;
  if (hooks_->source) {
    if (std::optional<SimDecision> taken = hooks_->source(request, proposed)) return {request, *taken};
  }
  return {request, proposed};
}

void SimNetwork::tellDecided(std::uint64_t request, const SimDecision& decision) const {
  if (hooks_ && hooks_->decided) hooks_->decided(request, decision);
}

void SimNetwork::openScreen(SimScreen screen) {
  ++stats_.screensOpened;
  log(std::string(simScreenName(screen)) + " opened");
  if (!screenOpened_) return;
  later(0.0, [this, screen] {
    // Checked again because the receiver may have been cleared between the post and the delivery.
    if (screenOpened_) screenOpened_(network_, screen);
  });
}

void SimNetwork::log(std::string_view text) const {
  log_.debug("sim " + std::string(adNetworkName(network_)) + ": " + std::string(text));
}

}  // namespace lh
