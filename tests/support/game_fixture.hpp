// A whole game's services on a fresh temp data folder: real stored settings, HTTP client, sim ads.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game.hpp"
#include "platform/ads/ad_networks.hpp"
#include "platform/ads/sim/ad_simulation.hpp"
#include "platform/store/prefs.hpp"
#include "support/temp_dir.hpp"

namespace lh {
class AdController;
}

namespace lh::test {

class GameFixture : public ::testing::Test {
 protected:
  GameFixture();
  ~GameFixture() override;

  Game& game() { return *game_; }
  Engine& engine() { return game_->engine(); }
  Prefs& prefs() { return game_->prefs(); }
  AdNetworks& ads() { return game_->ads(); }
  AdSimulation& adSim() { return game_->adSim(); }
  CaptureSink& logs() { return game_->capture(); }
  bool logged(const std::string& line) const { return game_->capture().contains(line); }

  /// Steps `n` frames of `dt` real seconds.
  void frames(int n, double dt = 1.0 / 60);
  /// Steps frames (at most `limit`) until `done` holds; returns whether it did.
  bool runUntil(const std::function<bool()>& done, int limit = 600);
  /// Writes a configuration document to the temp folder; returns its file:// address.
  std::string configFile(const std::string& json, const std::string& name = "adconfig.json");
  /// A live ad controller fetching from `jsonLink`, built as the menu scene builds it.
  AdController& addAdController(const std::string& jsonLink);
  /// addAdController, then frames until the fetch has finished (the configuration may stay absent).
  AdController& addConfiguredController(const std::string& json);

  TempDir dir_;

 private:
  std::unique_ptr<Game> game_;
};

}  // namespace lh::test
