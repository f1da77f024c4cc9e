// Momob's handlers and ad objects from the shared simulation.
#include "platform/ads/sim/sim_momob.hpp"

#include <utility>

namespace lh {
namespace {

// Implements momob's ad objects and handlers on the shared network simulation. Loaded ads are
// counted per kind in SimMomob through marks that the ad objects hold, so a shown or dropped ad
// leaves the count without further calls. Callbacks check that their owner is still alive when the
// answer arrives, and ad objects keep their state where pending answers can reach it only weakly.
// An empty ad unit id is refused with the error below, through the same answer path as a real
// load.
const AdError kNoAdUnit{AdErrorKind::InvalidArgument, "no ad unit id"};

// Counts an ad among the ads of its kind that the network holds ready, while it is; a dropped ad
// counts no more.
class HeldMark {
 public:
  // Keeps a reference, so the counter must outlive the mark.
  explicit HeldMark(int& count) : count_(count) {}
  // A copy would take the same ad off the count a second time when destroyed.
  HeldMark(const HeldMark&) = delete;
  HeldMark& operator=(const HeldMark&) = delete;
  ~HeldMark() { set(false); }

  void set(bool isHeld) {
    // Makes repeated calls harmless: set(true) twice adds 1, not 2, and the destructor subtracts
    // nothing for a mark already cleared.
    if (isHeld == held_) return;
    count_ += isHeld ? 1 : -1;
    held_ = isHeld;
  }
  bool held() const { return held_; }

 private:
  int& count_;
  bool held_ = false;
};

// Posted answers hold the ad's state weakly: dropping the ad object drops what is still to come.
class SimInterstitial : public MomobInterstitial {
 public:
  SimInterstitial(SimNetwork& net, std::string adUnitId, int& heldCount)
      : net_(net), adUnitId_(std::move(adUnitId)), state_(std::make_shared<State>(heldCount)) {}

  void load(const MomobAdRequest&) override {
    auto answer = [state = std::weak_ptr<State>(state_)](const std::optional<AdError>& error) {
      // The latest answer decides: unlike with max, a failed reload also clears an ad that was
      // loaded before.
      if (auto s = state.lock()) s->loaded.set(!error);
    };
    adUnitId_.empty() ? net_.refuseLoad(AdKind::Interstitial, adUnitId_, kNoAdUnit, answer)
                      : net_.load(AdKind::Interstitial, adUnitId_, answer);
  }
  bool isLoaded() const override { return state_->loaded.held(); }
  void show() override {
    if (!state_->loaded.held())
      return net_.refuseShow(AdKind::Interstitial, {AdErrorKind::NotReady, "nothing loaded"}, {});
    // Cleared before the show is requested, so isLoaded turns false at once and a second show()
    // without a new load is refused.
    state_->loaded.set(false);
    net_.show(AdKind::Interstitial, {});
  }

 private:
  // On the heap so that answers can hold it weakly. Only the ad object owns it for long, so
  // dropping a loaded ad destroys the mark and lowers the count, say from 1 to 0.
  struct State {
    explicit State(int& heldCount) : loaded(heldCount) {}
    HeldMark loaded;
  };
  SimNetwork& net_;
  std::string adUnitId_;
  std::shared_ptr<State> state_;
};

class SimAppOpenAd : public MomobAppOpenAd {
 public:
  // Created only once a load has filled, so the ad counts as held from the start.
  SimAppOpenAd(SimNetwork& net, int& heldCount) : net_(net), held_(heldCount) { held_.set(true); }

  // There is one set of handlers per ad; a later call replaces the owner and the handlers
  // together.
  void setFullScreenHandlers(Owner owner, MomobFullScreenHandlers handlers) override {
    state_->owner = std::move(owner);
    state_->handlers = std::move(handlers);
  }

  void show() override;

 private:
  struct State {
    bool shown = false;
    Owner owner{std::weak_ptr<void>()};
    MomobFullScreenHandlers handlers;
  };

  // Calls `call` with a copy of the handlers (they may be replaced meanwhile), if the ad and the
  // owner of its handlers are both still there.
  template <class F>
  auto whenLive(F call) const {
    return [state = std::weak_ptr<State>(state_), call](auto&&... args) {
      // The local shared_ptr keeps the state alive during the call, even if a handler drops the ad
      // object.
      auto s = state.lock();
      if (!s || !s->owner.alive()) return;
      const MomobFullScreenHandlers handlers = s->handlers;
      call(handlers, args...);
    };
  }

  SimNetwork& net_;
  HeldMark held_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// An ad can be shown once: shown is never reset, so a second call reports NotReady through
// failedToPresent. Dropping the ad object after this call silences the notifications still to
// come, the dismissal included.
void SimAppOpenAd::show() {
  auto failed = whenLive([](const MomobFullScreenHandlers& h, const AdError& error) {
    if (h.failedToPresent) h.failedToPresent(error);
  });
  if (state_->shown)
    return net_.refuseShow(AdKind::AppOpen, {AdErrorKind::NotReady, "ad already shown"}, failed);
  state_->shown = true;
  held_.set(false);
  net_.show(AdKind::AppOpen, {.started = whenLive([](const MomobFullScreenHandlers& h) {
                                if (h.presented) h.presented();
                              }),
                              .clicked = {},
                              .ended = whenLive([](const MomobFullScreenHandlers& h, bool) {
                                if (h.dismissed) h.dismissed();
                              }),
                              .failed = failed});
}

}  // namespace

void SimMomob::initialize(Owner owner, InitHandler onComplete) {
  // The adapters are the profile's at the request, like every other answer.
  net_.initialise(true, [owner, onComplete = std::move(onComplete),
                         adapters = net_.profile().adapters](const std::optional<AdError>& error) {
    MomobInitStatus status;
    for (const auto& [name, ready] : adapters) {
      // An error overrides the profile: with "sim" set to ready and a failed initialisation, "sim"
      // is reported NotReady with the error's message as its description.
      const bool isReady = ready && !error;
      status[name] = {isReady ? MomobAdapterState::Ready : MomobAdapterState::NotReady,
                      error ? error->message : std::string(isReady ? "ready" : "not ready")};
    }
    // Checked when the answer arrives, not at the request, since the owner may have gone in
    // between.
    if (owner.alive()) onComplete(status);
  });
}

void SimMomob::addAppStateHandler(Owner owner, AppStateHandler handler) {
  appStateHandlers_.add(std::move(owner), std::move(handler));
}

void SimMomob::changeAppState(MomobAppState state) {
  if (state == appState_) return;
  // Updated at once, before handlers hear of it, so the next call compares with the newest state.
  // Each delivery captures its own state: going to the background and straight back gives two
  // notices, in place of none.
  appState_ = state;
  net_.later(0.0, [this, state] {
    net_.log("app to " + std::string(momobAppStateName(state)));
    appStateHandlers_.deliver([state](const AppStateHandler& handler) { handler(state); });
  });
}

// The ad object refers to net_ and to this kind's counter, both members of this object.
std::unique_ptr<MomobInterstitial> SimMomob::createInterstitial(const std::string& adUnitId) {
  return std::make_unique<SimInterstitial>(net_, adUnitId,
                                           held_[static_cast<std::size_t>(AdKind::Interstitial)]);
}

// The orientation only shapes the creative, which the simulation does not draw.
void SimMomob::loadAppOpenAd(const std::string& adUnitId, MomobOrientation /*orientation*/,
                             const MomobAdRequest& /*request*/, Owner owner, AppOpenLoadHandler onLoaded) {
  auto answer = [this, owner, onLoaded = std::move(onLoaded)](const std::optional<AdError>& error) {
    // Tested before the ad is made, so a load whose owner has gone creates no ad and leaves the
    // count alone.
    if (!owner.alive()) return;
    if (error) return onLoaded(nullptr, error);
    // The new ad raises the app-open count in its constructor and belongs to the handler; if the
    // handler does not keep it, the count drops again at once.
    onLoaded(std::make_unique<SimAppOpenAd>(net_, held_[static_cast<std::size_t>(AdKind::AppOpen)]),
             std::nullopt);
  };
  adUnitId.empty() ? net_.refuseLoad(AdKind::AppOpen, adUnitId, kNoAdUnit, answer)
                   : net_.load(AdKind::AppOpen, adUnitId, answer);
}

void SimMomob::openAdInspector(Owner owner, InspectorClosedHandler onClosed) {
  net_.openScreen(SimScreen::AdInspector);
  // The delay is read from the profile now, so a later profile change does not move this close.
  // The close is reported without an error.
  net_.later(net_.profile().loadLatencySeconds, [owner, onClosed = std::move(onClosed)] {
    if (owner.alive()) onClosed(std::nullopt);
  });
}

void SimMomob::showMediationTestSuite() { net_.openScreen(SimScreen::MediationTestSuite); }

}  // namespace lh
