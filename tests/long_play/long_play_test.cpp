// Ten minutes of game time, headless at 60 frames a second, with every network failing or answering at
// random: the resident memory stays flat, no placement is asked twice in a frame, nothing logs an
// error the ads do not explain, and the menu still answers a press at the end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "ads/ad_controller.hpp"
#include "app/game.hpp"
#include "long_player.hpp"
#include "platform/ads/sim/ad_simulation.hpp"
#include "platform/ui/widgets.hpp"
#include "support/game_fixture.hpp"

namespace lh::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr std::int64_t kMinute = 60 * 60;
constexpr double kMegabyte = 1024.0 * 1024.0;

double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMegabyte;
}

// Every switch of the configuration on, so that each network has its placements asked for.
const char* const kEveryNetworkOn = R"({"showAd":1,"androidGameId":1234567,"odelInter":1,"odelReward":1,
  "unyBckup":1,"momobOnInter":1,"momobBanner":1,"unyBckupInter":1,"audio":0,"update":0,"appAdOn":1,
  "appAdAdmob":1,"maxOn":1,"fanOn":1,"timeInSeconds":0})";

// The error lines the game writes by design when the ads fail; any other error line is a fault.
bool explainedByTheAds(const std::string& text) {
  return text.starts_with("uny Ads Initialization Failed: ") ||
         text.starts_with("uny rewarded ad failed to show: ");
}

// Keeps no line but the unexplained errors (the first few): a long run must not grow its log.
class ErrorSink : public LogSink {
 public:
  void write(const LogLine& line) override {
    if (line.level != LogLevel::Error || explainedByTheAds(line.text)) return;
    if (unexplained.size() < 5) unexplained.push_back(line.text);
  }
  std::vector<std::string> unexplained;
};

// Load requests by placement (network, kind, placement id) and the frame of the last one.
class LoadWatch {
 public:
  explicit LoadWatch(const std::int64_t& frame) : frame_(frame) {}

  void request(const SimLoadRequest& r) {
    ++requests_;
    const std::string placement = std::string(adNetworkName(r.network)) + " " +
                                  std::string(adKindName(r.kind)) + " " + std::string(r.placement);
    auto [at, first] = lastFrame_.try_emplace(placement, frame_);
    if (!first && at->second == frame_) {
      if (repeats_.empty()) firstRepeat_ = placement + " twice in frame " + std::to_string(frame_);
      ++repeats_[placement];
    }
    at->second = frame_;
  }
  int requests() const { return requests_; }
  std::size_t placements() const { return lastFrame_.size(); }
  /// "" when no placement was asked twice in a frame; else the first time, and how often each was.
  std::string repeats() const {
    if (repeats_.empty()) return {};
    std::string text = firstRepeat_ + "; repeats by placement:";
    for (const auto& [placement, count] : repeats_) text += " " + placement + " " + std::to_string(count);
    return text;
  }

 private:
  const std::int64_t& frame_;
  std::map<std::string, std::int64_t> lastFrame_;
  std::map<std::string, int> repeats_;
  int requests_ = 0;
  std::string firstRepeat_;
};

struct Session {
  const char* name;
  friend void PrintTo(const Session& s, std::ostream* out) { *out << s.name; }
  /// The settings' simulation member: how every network answers (null: the shipped profiles).
  nlohmann::json (*simulation)();
  /// Every profile drawn again from this seed every few frames; 0 keeps the settings' profiles.
  std::uint32_t seed = 0;
};

nlohmann::json noFillAnywhere() {
  nlohmann::json all;
  for (AdNetwork network : kAdNetworks) {
    nlohmann::json fill;
    for (AdKind kind : kAdKinds) fill[std::string(adKindName(kind))] = "nofill";
    all[std::string(adNetworkName(network))] = {{"fill", fill}};
  }
  return all;
}

nlohmann::json shippedProfiles() { return nullptr; }

nlohmann::json initFailsEverywhere() {
  nlohmann::json all;
  for (AdNetwork network : kAdNetworks) all[std::string(adNetworkName(network))] = {{"init", "fail"}};
  return all;
}

// Fill or not for each kind, how shows end, whether an initialisation succeeds and how long answers
// take (no wait at all among them), drawn for every network.
void drawProfiles(AdSimulation& ads, std::mt19937& random) {
  std::bernoulli_distribution half(0.5), mostly(0.8);
  std::uniform_int_distribution<std::size_t> outcome(0, kShowOutcomes.size() - 1);
  const double latencies[] = {0.0, 0.1, 0.5, 1.0};
  std::uniform_int_distribution<std::size_t> latency(0, std::size(latencies) - 1);
  for (AdNetwork network : kAdNetworks) {
    SimAdProfile& profile = ads.profile(network);
    for (AdKind kind : kAdKinds) profile.setFill(kind, half(random));
    profile.showOutcome = kShowOutcomes[outcome(random)];
    profile.initSucceeds = mostly(random);
    profile.loadLatencySeconds = latencies[latency(random)];
    profile.showSeconds = 1.0 + 2.0 * static_cast<double>(half(random));
  }
}

class LongPlay : public ::testing::TestWithParam<Session> {
 protected:
  // The shipped settings with the configuration above, momob's ad units, and the session's profiles
  // (null: the shipped ones).
  std::unique_ptr<Game> makeGame(const nlohmann::json& simulation) {
    std::ofstream(dir_ / "adconfig.json") << kEveryNetworkOn;
    nlohmann::json settings = test::shippedSettings();
    settings["jsonLink"] = "file:" + (dir_ / "adconfig.json").string();
    settings["momobInterstitialUnit"] = "momob-interstitial";
    settings["momobAppOpenUnit"] = "momob-appopen";
    if (!simulation.is_null()) settings["simulation"] = simulation;
    return test::gameWithSettings(dir_.path(), settings);
  }

  TempDir dir_;
};

TEST_P(LongPlay, TenMinutesStayFlatAndAskEachPlacementAtMostOncePerFrame) {
  const Session& session = GetParam();
  std::unique_ptr<Game> game = makeGame(session.simulation());
  Engine& engine = game->engine();
  auto errors = std::make_shared<ErrorSink>();
  engine.log().addSink(errors);
  std::int64_t frame = 0;
  LoadWatch loads(frame);
  game->adSim().setLoadObserver([&loads](const SimLoadRequest& r) { loads.request(r); });
  std::mt19937 random(session.seed);
  LongPlayer player(*game);
  std::int64_t played = 0;
  auto step = [&] {
    ++frame;
    if (session.seed != 0 && played++ % 45 == 0) drawProfiles(game->adSim(), random);
    player.beforeFrame();
    engine.step(kFrame);
  };

  // The configuration is read from a file through the HTTP client: a few frames of real time.
  game->start();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  auto configured = [&] {
    return AdController::Instance(engine).tryGet() && AdController::Instance(engine)->GetAdInfo();
  };
  while (!configured() && std::chrono::steady_clock::now() < deadline) {
    ++frame;
    engine.step(kFrame);
  }
  ASSERT_TRUE(configured()) << "the ad configuration did not arrive";

  double minute1 = 0;
  for (std::int64_t i = 1; i <= 10 * kMinute; ++i) {
    step();
    if (i == kMinute) minute1 = residentMegabytes();
  }
  const double minute10 = residentMegabytes();

  // Home, and a press on the menu still opens its dialog.
  player.headHome();
  for (int i = 0; i < kMinute && !player.atMenu(); ++i) step();
  ASSERT_TRUE(player.atMenu()) << "the player could not get back to the menu";
  GameObject* privacy = engine.find("Canvas/MenuDialog/PrivacyButton");
  ASSERT_NE(privacy, nullptr);
  engine.queueInput([button = Ref<Button>(privacy->requireComponent<Button>())] { button->click(); });
  engine.step(kFrame);
  EXPECT_TRUE(engine.find("Canvas/PrivacyDialog")->activeInHierarchy());
  game->quit();

  std::cout << "long play " << session.name << ": RSS " << minute1 << " MB at minute 1, " << minute10
            << " MB at minute 10; " << loads.requests() << " load requests on " << loads.placements()
            << " placements, " << player.presses() << " presses, " << player.drives() << " drives\n";
  RecordProperty("rss_minute1_mb", std::to_string(minute1));
  RecordProperty("rss_minute10_mb", std::to_string(minute10));

  EXPECT_EQ(loads.repeats(), "");
  EXPECT_TRUE(errors->unexplained.empty()) << "first: " << errors->unexplained.front();
  // A session that never reaches the drive or never asks for an ad proves nothing.
  EXPECT_GE(player.drives(), 3);
  EXPECT_GE(loads.placements(), 6u);
#ifdef LONGHAUL_SANITIZE
  std::cout << "memory check skipped: under the sanitizers freed blocks stay in quarantine\n";
#else
  EXPECT_LE(minute10 - minute1, 1.0) << "resident memory grew from " << minute1 << " MB to " << minute10
                                     << " MB";
#endif
}

INSTANTIATE_TEST_SUITE_P(Sessions, LongPlay,
                         ::testing::Values(Session{"NoFill", noFillAnywhere},
                                           Session{"InitFails", initFailsEverywhere},
                                           Session{"RandomOutcomes", shippedProfiles, 20261223}),
                         [](const ::testing::TestParamInfo<Session>& p) { return p.param.name; });

}  // namespace
}  // namespace lh::test
