// Momob's handlers and ad objects from the shared simulation.
#include "platform/ads/sim/sim_momob.hpp"

#include <utility>

namespace lh {
namespace {

const AdError kNoAdUnit{AdErrorKind::InvalidArgument, "no ad unit id"};

// Posted answers hold the ad's state weakly: dropping the ad object drops what is still to come.
class SimInterstitial : public MomobInterstitial {
 public:
  SimInterstitial(SimNetwork& net, std::string adUnitId) : net_(net), adUnitId_(std::move(adUnitId)) {}

  void load(const MomobAdRequest&) override {
    auto answer = [state = std::weak_ptr<State>(state_)](const std::optional<AdError>& error) {
      if (auto s = state.lock()) s->loaded = !error;
    };
    adUnitId_.empty() ? net_.refuseLoad(AdKind::Interstitial, kNoAdUnit, answer)
                      : net_.load(AdKind::Interstitial, answer);
  }
  bool isLoaded() const override { return state_->loaded; }
  void show() override {
    if (!state_->loaded)
      return net_.refuseShow(AdKind::Interstitial, {AdErrorKind::NotReady, "nothing loaded"}, {});
    state_->loaded = false;
    net_.show(AdKind::Interstitial, {});
  }

 private:
  struct State {
    bool loaded = false;
  };
  SimNetwork& net_;
  std::string adUnitId_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

class SimAppOpenAd : public MomobAppOpenAd {
 public:
  explicit SimAppOpenAd(SimNetwork& net) : net_(net) {}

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
      auto s = state.lock();
      if (!s || !s->owner.alive()) return;
      const MomobFullScreenHandlers handlers = s->handlers;
      call(handlers, args...);
    };
  }

  SimNetwork& net_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

void SimAppOpenAd::show() {
  auto failed = whenLive([](const MomobFullScreenHandlers& h, const AdError& error) {
    if (h.failedToPresent) h.failedToPresent(error);
  });
  if (state_->shown)
    return net_.refuseShow(AdKind::AppOpen, {AdErrorKind::NotReady, "ad already shown"}, failed);
  state_->shown = true;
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
  net_.initialise(true,
                  [this, owner, onComplete = std::move(onComplete)](const std::optional<AdError>& error) {
                    MomobInitStatus status;
                    for (const auto& [name, ready] : net_.profile().adapters) {
                      const bool isReady = ready && !error;
                      status[name] = {isReady ? MomobAdapterState::Ready : MomobAdapterState::NotReady,
                                      error ? error->message : std::string(isReady ? "ready" : "not ready")};
                    }
                    if (owner.alive()) onComplete(status);
                  });
}

void SimMomob::addAppStateHandler(Owner owner, AppStateHandler handler) {
  appStateHandlers_.add(std::move(owner), std::move(handler));
}

void SimMomob::changeAppState(MomobAppState state) {
  if (state == appState_) return;
  appState_ = state;
  net_.later(0.0, [this, state] {
    net_.log("app to " + std::string(momobAppStateName(state)));
    appStateHandlers_.deliver([state](const AppStateHandler& handler) { handler(state); });
  });
}

std::unique_ptr<MomobInterstitial> SimMomob::createInterstitial(const std::string& adUnitId) {
  return std::make_unique<SimInterstitial>(net_, adUnitId);
}

// The orientation only shapes the creative, which the simulation does not draw.
void SimMomob::loadAppOpenAd(const std::string& adUnitId, MomobOrientation /*orientation*/,
                             const MomobAdRequest& /*request*/, Owner owner, AppOpenLoadHandler onLoaded) {
  auto answer = [this, owner, onLoaded = std::move(onLoaded)](const std::optional<AdError>& error) {
    if (!owner.alive()) return;
    if (error) return onLoaded(nullptr, error);
    onLoaded(std::make_unique<SimAppOpenAd>(net_), std::nullopt);
  };
  adUnitId.empty() ? net_.refuseLoad(AdKind::AppOpen, kNoAdUnit, answer) : net_.load(AdKind::AppOpen, answer);
}

void SimMomob::openAdInspector(Owner owner, InspectorClosedHandler onClosed) {
  ++net_.counts().screensOpened;
  net_.log("ad inspector opened");
  net_.later(net_.profile().loadLatencySeconds, [owner, onClosed = std::move(onClosed)] {
    if (owner.alive()) onClosed(std::nullopt);
  });
}

void SimMomob::showMediationTestSuite() {
  ++net_.counts().screensOpened;
  net_.log("mediation test suite opened");
}

}  // namespace lh
