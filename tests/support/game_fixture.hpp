// A whole game's services on a fresh temp data folder: real stored settings, HTTP client, sim ads.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "app/game.hpp"
#include "platform/ads/ad_networks.hpp"
#include "platform/ads/sim/ad_simulation.hpp"
#include "platform/store/prefs.hpp"
#include "support/temp_dir.hpp"

namespace lh {
class AdController;
}

namespace lh::test {

/// What GameFixture::stored and onDisk give for a key that is not there.
inline constexpr int kAbsent = INT_MIN;

/// The shipped settings file as a JSON document, for a test to change and hand to gameWithSettings.
nlohmann::json shippedSettings();
/// A Game on `dir` (its data in dir/data) with `settings` written to dir/settings.json; it logs
/// neither to stderr nor to a capture.
std::unique_ptr<Game> gameWithSettings(const std::filesystem::path& dir, const nlohmann::json& settings);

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
  /// The value of `key` in memory, or kAbsent.
  int stored(std::string_view key);
  /// The value of `key` that another process would read from the store's file now, or kAbsent.
  int onDisk(std::string_view key);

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
