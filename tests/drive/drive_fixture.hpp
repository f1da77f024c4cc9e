// The test drive on real stored settings and the simulated ad networks, with tiny scenes to switch
// to, stepped in quarter seconds so the countdown's figures come out exact.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/sim/headless_ad_presenter.hpp"
#include "platform/ads/sim/sim_ad_networks.hpp"
#include "platform/audio/audio_registry.hpp"
#include "support/script_fixture.hpp"
#include "test_drive.hpp"

namespace lh::test {

// Built before the engine and gone after it, since the networks live in the engine's services.
struct PresenterSlot {
  std::unique_ptr<HeadlessAdPresenter> presenter;
};

class DriveFixture : protected PresenterSlot, public ScriptFixture {
 public:
  static constexpr double kFrame = 0.25;

  DriveFixture() {
    presenter = std::make_unique<HeadlessAdPresenter>(engine.mainThread());
    ads = std::make_shared<SimAdNetworks>(engine.mainThread(), engine.log(), *presenter);
    ads->setUnyPlacements({settings->unyBanner, settings->unyInterstitial, settings->unyRewarded});
    engine.services().attach<AdNetworks>(ads);
    for (const auto& [name, index] : {std::pair{"Menu", 0}, {"Game", 1}, {"Drive2", 2}})
      engine.scenes().registerScene(name, index, [n = std::string(name)](Engine& e) { e.createObject(n); });
  }

  /// Builds the drive and runs its first frame.
  void start(std::vector<float> setTimer = {60.0f}) {
    d = buildTestDrive(engine, std::move(setTimer));
    c = d.controller;
    frames(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(kFrame);
  }
  /// Frames until the offer is up (at most `limit`).
  void runToOffer(int limit = 400) {
    for (int i = 0; i < limit && !shown(c->TimeRewardRewardedPanel); ++i) frames(1);
    ASSERT_TRUE(shown(c->TimeRewardRewardedPanel));
  }
  static bool shown(const Ref<GameObject>& o) { return o->activeInHierarchy(); }
  float timeScale() { return engine.time().timeScale(); }
  bool muted() const { return d.engineSound->mute; }
  std::string display() const { return c->timerText->text(); }

  std::shared_ptr<SimAdNetworks> ads;
  TestDrive d;
  GameControllerScript* c = nullptr;
};

}  // namespace lh::test
