// One run of the game: an engine with every service attached and the game's scenes registered.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/settings/settings.hpp"

namespace lh {

class AdPresenter;
class Device;
class HttpClient;
class Prefs;
class PrefsFlusher;
class AdNetworks;
class AdSimulation;

struct GameOptions {
  std::filesystem::path dataDir;       ///< where the stored settings live; empty: the user's default
  std::filesystem::path settingsFile;  ///< empty: the shipped assets/settings.json
  /// A local ad configuration document read in place of the settings' jsonLink; empty: the jsonLink.
  std::filesystem::path configFile;
  bool headless = true;
  bool logToStderr = true;
  bool verbose = false;    ///< stderr also gets debug lines (the simulated networks' events)
  bool captureLog = true;  ///< keep every line in memory for scenarios and tests
  /// The second after which unsaved writes are saved counts the game's frames (1/fps each) instead of
  /// the wall clock, so that what a kill loses repeats exactly from run to run.
  bool savesOnFrameClock = false;
  /// How simulated ads reach the player; unset: headless, each ends as its profile says.
  std::function<std::unique_ptr<AdPresenter>(Engine&)> makePresenter;
};

/// The address a run fetches its ad configuration from: `configFile` as a file address when one is
/// given, else the settings' jsonLink.
std::string adConfigurationLink(const Settings& settings, const std::filesystem::path& configFile);

class Game {
 public:
  /// Throws SettingsError for a bad settings file (the message names the file and the field).
  explicit Game(const GameOptions& options);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  /// Loads the first scene.
  void start();
  /// App lifecycle as the platform reports it: every behaviour hears of it, then a pause, a focus
  /// loss or a move to the background saves the stored settings' unsaved writes.
  void appPause(bool paused);
  void appFocus(bool focused);
  /// Into the background: focus lost, then paused, and the ad networks told; out: the reverse.
  void appBackground(bool background);
  /// An orderly quit: every behaviour hears of it, then the stored settings are saved. Once only.
  void quit();
  /// Whether quit() has run.
  bool hasQuit() const { return quit_; }

  Engine& engine() { return *engine_; }
  Prefs& prefs() { return *prefs_; }
  Device& device() { return *device_; }
  /// The networks as the game logic reaches them.
  AdNetworks& ads() { return *ads_; }
  /// Their simulation: profiles, counts and the app's state, for tests, scripts and tools.
  AdSimulation& adSim() { return *adSim_; }
  HttpClient& http() { return *http_; }
  const Settings& settings() const { return *settings_; }
  /// The settings file's text, as read at the start.
  const std::string& settingsText() const { return settingsText_; }
  /// Every line logged so far; empty unless the options asked for a capture.
  CaptureSink& capture() { return *capture_; }

 private:
  // Declared before the engine so they outlive it: objects may use them while they are destroyed.
  std::unique_ptr<AdPresenter> presenter_;
  std::unique_ptr<Engine> engine_;
  std::shared_ptr<CaptureSink> capture_;
  std::shared_ptr<Settings> settings_;
  std::string settingsText_;
  /// Saves the stored settings' unsaved writes at the end of a frame in which they are a second old.
  std::unique_ptr<PrefsFlusher> flusher_;
  Prefs* prefs_ = nullptr;
  Device* device_ = nullptr;
  HttpClient* http_ = nullptr;
  AdNetworks* ads_ = nullptr;
  AdSimulation* adSim_ = nullptr;
  bool quit_ = false;
};

}  // namespace lh
