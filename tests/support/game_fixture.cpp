// The game fixture: a Game on a temp folder with the shipped settings, quiet on stderr.
#include "support/game_fixture.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

#include "ads/ad_controller.hpp"
#include "platform/net/http_client.hpp"
#include "platform/settings/settings.hpp"
#include "platform/store/prefs_table.hpp"
#include "scenes/ad_controller_object.hpp"

namespace lh::test {

// Parses the file again on every call, so each test edits its own copy. A file that is missing or
// not valid JSON makes parse throw.
nlohmann::json shippedSettings() {
  return nlohmann::json::parse(std::ifstream(defaultAssetsDir() / "settings.json"));
}

// The folder `dir` must exist already. The temporary stream closes at the end of its statement, so
// the settings are complete on disk before the Game is made.
std::unique_ptr<Game> gameWithSettings(const std::filesystem::path& dir, const nlohmann::json& settings) {
  std::ofstream(dir / "settings.json") << settings.dump();
  GameOptions options;
  options.dataDir = dir / "data";
  options.settingsFile = dir / "settings.json";
  options.logToStderr = false;
  options.captureLog = false;
  return std::make_unique<Game>(options);
}

GameFixture::GameFixture() {
  GameOptions options;
  options.dataDir = dir_ / "data";
  options.logToStderr = false;
  game_ = std::make_unique<Game>(options);
}

// Members go in reverse order of declaration: the Game is destroyed first, while its data folder
// in dir_ still exists.
GameFixture::~GameFixture() = default;

int GameFixture::stored(std::string_view key) { return prefs().hasKey(key) ? prefs().getInt(key) : kAbsent; }

// Reads the store's file rather than the live prefs, so a value set but not yet saved does not
// show here.
int GameFixture::onDisk(std::string_view key) {
  const PrefsValues saved = PrefsTable::readOnly(prefs().file());
  const auto found = saved.find(key);
  return found == saved.end() ? kAbsent : found->second;
}

void GameFixture::frames(int n, double dt) {
  for (int i = 0; i < n; ++i) engine().step(dt);
}

// Tests `done` before each step and once more after the last, so a condition that already holds
// costs no frame. The default limit of 600 frames is 10 s of game time.
bool GameFixture::runUntil(const std::function<bool()>& done, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    engine().step(1.0 / 60);
  }
  return done();
}

std::string GameFixture::configFile(const std::string& json, const std::string& name) {
  const auto path = dir_ / name;
  std::ofstream(path, std::ios::binary) << json;
  return "file://" + path.string();
}

// Changes a copy of the settings, so the Game's own link stays as it was.
AdController& GameFixture::addAdController(const std::string& jsonLink) {
  Settings settings = game_->settings();
  settings.jsonLink = jsonLink;
  AdController* controller = nullptr;
  engine().build([&] { controller = &buildAdController(engine(), settings); });
  return *controller;
}

// The result of runUntil is dropped: a fetch still running at the frame limit does not stop the
// controller from being returned.
AdController& GameFixture::addConfiguredController(const std::string& json) {
  AdController& controller = addAdController(configFile(json));
  runUntil([&] { return game_->http().inFlight() == 0; });
  frames(1);
  return controller;
}

}  // namespace lh::test
