// The monkey's random steps, written as scenario lines and run through the scenario commands.
#include "app/monkey/monkey_session.hpp"

#include <cstdlib>
#include <string_view>

#include "app/game.hpp"
#include "app/monkey/ad_outcome_draw.hpp"
#include "app/monkey/frame_observer.hpp"
#include "app/monkey/seeded_draws.hpp"
#include "app/scenario/scenario_script.hpp"
#include "core/scene_names.hpp"
#include "desktop/ui/canvas_layout.hpp"
#include "platform/device/device.hpp"

namespace lh {
namespace {

// The window the monkey's presses are laid out for: the canvas's own reference size.
constexpr glm::vec2 kWindowSize{1280.0f, 720.0f};

struct PressTarget {
  std::string path;
  int trialTruck = 0;  // the truck number, for the trial view's button
};

// The buttons a player's press can reach: shown, interactable and not under a dialog or panel that
// shields them, as the window lays out the canvas.
std::vector<PressTarget> reachableButtons(Engine& engine) {
  const CanvasLayout layout = CanvasLayout::of(engine, kWindowSize);
  std::vector<PressTarget> targets;
  for (const CanvasItem& item : layout.items()) {
    if (!item.button || !item.object->activeInHierarchy()) continue;
    if (layout.buttonAt(layout.toWindow((item.min + item.max) * 0.5f)) != item.button) continue;
    PressTarget target{item.object->path(), 0};
    // A path a script line cannot hold as one word is left alone.
    if (target.path.find_first_of(" \t\"#") != std::string::npos) continue;
    const GameObject* offer = item.object->parent();
    if (item.object->name() == "Trial" && offer && offer->name().rfind("BuyButton", 0) == 0)
      target.trialTruck = std::atoi(offer->name().c_str() + std::string_view("BuyButton").size());
    targets.push_back(std::move(target));
  }
  return targets;
}

}  // namespace

MonkeySession::MonkeySession(Game& game, FrameObserver& observer, std::mt19937_64& random,
                             const std::atomic<int>& stop, int steps)
    : game_(game),
      observer_(observer),
      random_(random),
      steps_(steps),
      out_(&null_),
      runner_(game, {}, out_, stop) {}

void MonkeySession::start() {
  runner_.start([this] { return nextCommand(); });
}

bool MonkeySession::running() const { return !game_.device().quitRequested() && runner_.stoppedBy() == 0; }

const ScenarioCommand* MonkeySession::nextCommand() {
  for (;;) {
    if (command_ < commands_.size()) return &commands_[command_++];
    if (moves_.empty()) {
      if (!plan()) return nullptr;
      continue;
    }
    Move move = std::move(moves_.front());
    moves_.pop_front();
    if (move.call) {
      move.call();
      continue;
    }
    commands_ = parseScenario(move.line);
    command_ = 0;
    script_.push_back(std::move(move.line));
  }
}

bool MonkeySession::plan() {
  if (!setUp_) {
    setUp_ = true;
    setUpNetworks();
    return true;
  }
  if (!running() || step_ >= steps_ || !observer_.broken().empty()) return false;
  ++step_;
  step();
  return true;
}

void MonkeySession::setUpNetworks() {
  for (const char* network : kMonkeyNetworks) {
    if (chance(0.08)) run(std::string("ad ") + network + " init fail");
    for (const char* kind : kMonkeyKinds)
      if (chance(0.2)) run(std::string("ad ") + network + " " + kind + " nofill");
  }
  // The networks answer their initialisations before the first step.
  run("wait 1");
}

// Every draw is made here, before the step's first line runs: the numbers come in the same order
// whatever the lines then do.
void MonkeySession::step() {
  const std::string_view scene = game_.engine().scenes().activeScene().name;
  const bool inDrive = scene == gameScenes::game.name || scene == gameScenes::secondDrive.name;
  const int roll = uniform(0, 99);
  if (roll < 55) {
    press();
  } else if (roll < 70) {
    // Longer in the drive, up to a whole tank, so that the fuel runs down to the time offer often.
    run("frames " + std::to_string(inDrive ? uniform(30, 2400) : uniform(1, chance(0.3) ? 360 : 60)));
  } else if (roll < 82) {
    run(drawAdOutcome(random_));
  } else if (roll < 89) {
    const char* const events[][2] = {{"pause", "resume"}, {"blur", "focus"}, {"background", "foreground"}};
    const auto& pair = events[uniform(0, 2)];
    run(std::string("app ") + pair[0]);
    run("frames " + std::to_string(uniform(1, 30)));
    if (pair[1] != std::string_view("focus")) {
      const bool foreground = pair[1] == std::string_view("foreground");
      then([this, foreground] { observer_.appResuming(foreground); });
    }
    run(std::string("app ") + pair[1]);
    // An app-open ad the return asked for comes up in the next frame, before any finger lands.
    run("frames 1");
  } else if (roll < 95 && inDrive) {
    run(chance(0.7) ? "autodrive " + std::to_string(uniform(20, 90)) : std::string("autodrive off"));
  } else if (roll < 98) {
    // Home: the app out of sight for a while, then back (an app-open ad may come up).
    run("app background");
    run("frames " + std::to_string(uniform(30, 300)));
    then([this] { observer_.appResuming(true); });
    run("app foreground");
    run("frames 1");
  } else {
    run("frames " + std::to_string(uniform(300, 900)));
  }
}

void MonkeySession::press() {
  // A full-screen ad covers the game: the player's press reaches none of its buttons.
  const std::vector<PressTarget> targets =
      observer_.adOnScreen() ? std::vector<PressTarget>{} : reachableButtons(game_.engine());
  if (targets.empty()) {
    run("frames 1");
    return;
  }
  const PressTarget& target =
      targets[static_cast<std::size_t>(uniform(0, static_cast<int>(targets.size()) - 1))];
  if (target.trialTruck > 0) observer_.trialPressed(target.trialTruck);
  run("press " + target.path);
  // At least the frame in which an ad the press asked for comes up: no finger is quicker.
  run("frames " + std::to_string(chance(0.5) ? uniform(1, 30) : 1));
}

bool MonkeySession::chance(double p) { return drawChance(random_, p); }

int MonkeySession::uniform(int low, int high) { return drawInt(random_, low, high); }

}  // namespace lh
