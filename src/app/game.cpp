// Wiring a run: log sinks, stored settings, device, HTTP, simulated ad networks and the physics world.
#include "app/game.hpp"

#include "platform/ads/sim/headless_ad_presenter.hpp"
#include "platform/ads/sim/sim_ad_networks.hpp"
#include "platform/device/device.hpp"
#include "platform/net/http_client.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/settings/resolve_address.hpp"
#include "platform/store/data_dir.hpp"
#include "platform/store/prefs.hpp"
#include "platform/store/prefs_flusher.hpp"
#include "scenes/game_scenes.hpp"

namespace lh {
namespace {

// With no data folder the game still runs; only its progress is not kept. A second copy on a folder
// stops: two windows on one store would lose whatever the one closed first had not seen.
std::shared_ptr<Prefs> openPrefs(const std::filesystem::path& dataDirOption, Log& log) {
  std::filesystem::path file;
  try {
    file = prefsFileIn(dataDirOption.empty() ? defaultDataDir() : dataDirOption);
  } catch (const std::runtime_error& e) {
    return std::make_shared<Prefs>(log, e.what());
  }
  try {
    return std::make_shared<Prefs>(file, log);
  } catch (const StoreInUse& e) {
    throw StoreInUse("the game is already running on " + file.parent_path().string() + " (" + e.what() +
                     "); this copy stops");
  }
}

}  // namespace

std::string adConfigurationLink(const Settings& settings, const std::filesystem::path& configFile) {
  if (configFile.empty()) return settings.jsonLink;
  const auto config = std::filesystem::absolute(configFile);
  return resolveAddress("file:" + config.filename().string(), config.parent_path());
}

Game::Game(const GameOptions& options)
    : engine_(std::make_unique<Engine>()), capture_(std::make_shared<CaptureSink>()) {
  Log& log = engine_->log();
  // A long headless run must not keep every line it ever logged.
  if (options.captureLog) log.addSink(capture_);
  if (options.logToStderr)
    log.addSink(std::make_shared<StderrSink>(options.verbose ? LogLevel::Debug : LogLevel::Info));

  const auto settingsFile =
      options.settingsFile.empty() ? defaultAssetsDir() / "settings.json" : options.settingsFile;
  log.debug("settings: " + settingsFile.string());
  settingsText_ = readSettingsText(settingsFile);
  settings_ = std::make_shared<Settings>(parseSettings(settingsText_, settingsFile));
  settings_->jsonLink = adConfigurationLink(*settings_, options.configFile);

  auto prefs = openPrefs(options.dataDir, log);
  auto device = std::make_shared<Device>(log, options.headless);
  device->setStoreScheme(settings_->storeScheme);
  auto http = std::make_shared<HttpClient>(log);
  presenter_ = options.makePresenter ? options.makePresenter(*engine_)
                                     : std::make_unique<HeadlessAdPresenter>(engine_->mainThread());
  auto ads = std::make_shared<SimAdNetworks>(engine_->mainThread(), log, *presenter_);
  ads->setUnyPlacements({settings_->unyBanner, settings_->unyInterstitial, settings_->unyRewarded});
  try {
    ads->applyProfiles(*settings_->simulation);
  } catch (const std::runtime_error& e) {
    throw SettingsError("settings " + settingsFile.string() + ": simulation: " + e.what());
  }

  prefs_ = prefs.get();
  device_ = device.get();
  http_ = http.get();
  ads_ = ads.get();
  adSim_ = ads.get();
  ServiceLocator& services = engine_->services();
  services.attach(prefs);
  services.attach(device);
  services.attach(http);
  services.attach<AdNetworks>(ads);
  // Only the state panel that stands in for the networks' own diagnostic screens looks past the
  // interfaces; the game logic never does.
  services.attach(ads);
  services.attach(settings_);
  PhysicsWorld::install(*engine_);
  engine_->addPoller([client = http_] { client->poll(); });
  if (options.savesOnFrameClock) {
    flusher_ = std::make_unique<PrefsFlusher>(*prefs_, [engine = engine_.get()] {
      const std::chrono::duration<double> since(engine->time().realtimeSinceStartup());
      return PrefsFlusher::Clock::time_point(
          std::chrono::duration_cast<PrefsFlusher::Clock::duration>(since));
    });
  } else {
    flusher_ = std::make_unique<PrefsFlusher>(*prefs_);
  }
  engine_->addFrameEndHook([flusher = flusher_.get()] { flusher->frameEnd(); });
  registerGameScenes(engine_->scenes());
}

Game::~Game() = default;

void Game::start() { engine_->start(gameScenes::menu.buildIndex); }

void Game::appPause(bool paused) {
  engine_->appPause(paused);
  if (paused) flusher_->flush();
}

void Game::appFocus(bool focused) {
  engine_->appFocus(focused);
  if (!focused) flusher_->flush();
}

void Game::appBackground(bool background) {
  if (background) {
    appFocus(false);
    appPause(true);
    adSim_->setAppForeground(false);
  } else {
    adSim_->setAppForeground(true);
    appPause(false);
    appFocus(true);
  }
}

void Game::quit() {
  if (quit_) return;
  quit_ = true;
  engine_->appQuit();
  prefs_->save();
}

}  // namespace lh
