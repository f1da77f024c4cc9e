// Hooks into the engine, the input model, the simulated networks and the HTTP client that fill a recording.
#include "app/replay/run_recorder.hpp"

#include <set>
#include <stdexcept>

#include "app/game.hpp"
#include "app/replay/recording.hpp"
#include "platform/ads/sim/ad_simulation.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/widgets.hpp"

namespace lh {
namespace {

using nlohmann::json;

// A show decided this close to a frame's start counts as an answer exactly when its ad ran out.
constexpr double kShowLengthMargin = 1e-9;

void heldButtons(GameObject& object, std::set<std::string>& out) {
  if (auto* button = object.getComponent<Button>(); button && button->heldDown()) out.insert(object.path());
  for (GameObject* child : object.children()) heldButtons(*child, out);
}

std::set<std::string> heldButtons(Engine& engine) {
  std::set<std::string> out;
  if (Button::heldAnywhere(engine) == 0) return out;
  for (GameObject* root : engine.rootObjects()) heldButtons(*root, out);
  return out;
}

std::map<std::string, std::optional<std::int32_t>> prefsChanges(const PrefsValues& before,
                                                                const PrefsValues& now) {
  std::map<std::string, std::optional<std::int32_t>> out;
  for (const auto& [key, value] : now)
    if (auto found = before.find(key); found == before.end() || found->second != value) out[key] = value;
  for (const auto& [key, value] : before)
    if (!now.contains(key)) out[key] = std::nullopt;
  return out;
}

}  // namespace

struct RunRecorder::State {
  Recording recording;
  std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
  // What the last frame left, to tell outside changes from the game's own.
  InputState input;
  PrefsValues prefs;
  std::set<std::string> held;
  // Since the last frame began.
  std::vector<RecordedAppEvent> appEvents;
  std::vector<std::string> clicks;

  void frameStart(Engine& engine, Prefs& store, double seconds) {
    RecordedFrame frame;
    frame.seconds = seconds;
    frame.appEvents = std::exchange(appEvents, {});
    const PrefsValues nowPrefs = store.snapshot();
    frame.prefs = prefsChanges(prefs, nowPrefs);
    std::set<std::string> nowHeld = heldButtons(engine);
    for (const std::string& path : nowHeld)
      if (!held.contains(path)) frame.held.push_back(path);
    for (const std::string& path : held)
      if (!nowHeld.contains(path)) frame.released.push_back(path);
    held = std::move(nowHeld);
    if (json changes = inputChanges(input, engine.input().state()); !changes.empty())
      frame.input = std::move(changes);
    frame.clicks = std::exchange(clicks, {});
    recording.frames.push_back(std::move(frame));
  }

  void frameEnd(Engine& engine, Prefs& store) {
    input = engine.input().state();
    prefs = store.snapshot();
  }

  void decided(std::uint64_t request, SimDecision decision) {
    if (decision.type == SimDecision::Type::Show && decision.outcome != ShowOutcome::Failed) {
      // A replay's presenter answers when the length it is given has run out. Keep the length the ad
      // was given when the answer came in the frame that length ran out in; otherwise (a player
      // closed the ad) use the time it was on screen, a hair short so that it runs out in the same
      // frame.
      const double frameSeconds = recording.frames.empty() ? 0.0 : recording.frames.back().seconds;
      const double late = decision.shownSeconds - decision.lengthSeconds;
      if (!(late >= -kShowLengthMargin && late < frameSeconds))
        decision.lengthSeconds = std::max(0.0, decision.shownSeconds - kShowLengthMargin);
    }
    decision.shownSeconds = 0.0;
    recording.decisions[request] = decision;
  }
};

RunRecorder::RunRecorder(Game& game, std::uint64_t seed) : game_(game), state_(std::make_shared<State>()) {
  // A replay starts from the first frame: requests and inputs before the recording would be missing.
  if (game.engine().time().frameCount() != 0)
    throw std::logic_error("a recorder must be attached before the game's first frame");
  Recording& r = state_->recording;
  r.program = LONGHAUL_VERSION;
  r.seed = seed;
  r.settings = game.settingsText();
  r.initialPrefs = game.prefs().snapshot();
  r.initialInput = game.engine().input().state();
  state_->input = r.initialInput;
  state_->prefs = r.initialPrefs;
  state_->held = heldButtons(game.engine());

  Engine& engine = game.engine();
  engine.log().addSink(state_->log);
  std::weak_ptr<State> weak = state_;
  Prefs* prefs = &game.prefs();
  engine.addFrameStartHook([weak, &engine, prefs](double seconds) {
    if (auto s = weak.lock()) s->frameStart(engine, *prefs, seconds);
  });
  engine.addFrameEndHook([weak, &engine, prefs] {
    if (auto s = weak.lock()) s->frameEnd(engine, *prefs);
  });
  engine.addAppEventHook([weak](Engine::AppEvent event, bool on) {
    if (auto s = weak.lock())
      s->appEvents.push_back(
          {event == Engine::AppEvent::Pause ? RecordedAppEvent::Kind::Pause : RecordedAppEvent::Kind::Focus,
           on});
  });
  engine.addQueuedInputHook([weak](const std::string& label) {
    if (auto s = weak.lock()) s->clicks.push_back(label);
  });
  SimDecisionHooks& hooks = game.adSim().decisionHooks();
  hooks.decided = [weak](std::uint64_t request, const SimDecision& decision) {
    if (auto s = weak.lock()) s->decided(request, decision);
  };
  hooks.appForeground = [weak](bool foreground) {
    if (auto s = weak.lock()) s->appEvents.push_back({RecordedAppEvent::Kind::Foreground, foreground});
  };
  game.http().setObserver([weak](const HttpExchange& exchange) {
    if (auto s = weak.lock()) s->recording.http[exchange.request] = exchange;
  });
}

RunRecorder::~RunRecorder() = default;

Recording RunRecorder::recording() const {
  Recording r = state_->recording;
  r.finalAppEvents = state_->appEvents;
  r.quit = game_.hasQuit();
  r.finalPrefs = game_.prefs().snapshot();
  for (LogLine& line : state_->log->lines())
    if (!frontEndLine(line.text)) r.log.push_back(std::move(line));
  return r;
}

void RunRecorder::write(const std::filesystem::path& file) const { writeRecording(recording(), file); }

bool RunRecorder::frontEndLine(const std::string& text) {
  static const std::array<std::string_view, 6> prefixes{
      "window: ", "audio: ", "ui: ", "controller ", "screenshot written: ", "stopping on "};
  for (std::string_view prefix : prefixes)
    if (text.starts_with(prefix)) return true;
  return false;
}

}  // namespace lh
