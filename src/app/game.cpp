// Wiring a run: log sinks, stored settings in the data folder, device, HTTP, simulated ad networks.
#include "app/game.hpp"

#include "platform/ads/sim/headless_ad_presenter.hpp"
#include "platform/ads/sim/sim_ad_networks.hpp"
#include "platform/device/device.hpp"
#include "platform/net/http_client.hpp"
#include "platform/store/data_dir.hpp"
#include "platform/store/prefs.hpp"
#include "scenes/game_scenes.hpp"

namespace lh {

Game::Game(const GameOptions& options)
    : engine_(std::make_unique<Engine>()), capture_(std::make_shared<CaptureSink>()) {
  Log& log = engine_->log();
  // A long headless run must not keep every line it ever logged.
  if (options.captureLog) log.addSink(capture_);
  if (options.logToStderr)
    log.addSink(std::make_shared<StderrSink>(options.verbose ? LogLevel::Debug : LogLevel::Info));

  const auto settingsFile =
      options.settingsFile.empty() ? defaultAssetsDir() / "settings.json" : options.settingsFile;
  settings_ = std::make_shared<Settings>(loadSettings(settingsFile));

  const auto dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
  auto prefs = std::make_shared<Prefs>(prefsFileIn(dataDir), log);
  auto device = std::make_shared<Device>(log, options.headless);
  device->setStoreScheme(settings_->storeScheme);
  auto http = std::make_shared<HttpClient>(log);
  presenter_ = std::make_unique<HeadlessAdPresenter>(engine_->mainThread());
  auto ads = std::make_shared<SimAdNetworks>(engine_->mainThread(), log, *presenter_);
  ads->setUnyPlacements({settings_->unyBanner, settings_->unyInterstitial, settings_->unyRewarded});
  try {
    ads->applyProfiles(settings_->simulation);
  } catch (const std::runtime_error& e) {
    throw SettingsError("settings " + settingsFile.string() + ": simulation: " + e.what());
  }

  prefs_ = prefs.get();
  device_ = device.get();
  http_ = http.get();
  ads_ = ads.get();
  ServiceLocator& services = engine_->services();
  services.attach(prefs);
  services.attach(device);
  services.attach(http);
  services.attach<AdNetworks>(ads);
  // Only the state panel that stands in for the networks' own diagnostic screens looks past the
  // interfaces; the game logic never does.
  services.attach(ads);
  services.attach(settings_);
  engine_->addPoller([client = http_] { client->poll(); });
  registerGameScenes(engine_->scenes());
}

Game::~Game() = default;

void Game::start() { engine_->start(0); }

void Game::quit() {
  if (quit_) return;
  quit_ = true;
  engine_->appQuit();
  prefs_->save();
}

}  // namespace lh
