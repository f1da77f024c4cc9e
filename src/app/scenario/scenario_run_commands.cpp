// Scenario commands that act: frames and waits, presses, stored settings, ad profiles, app events, dumps,
// screenshots and frame reports.
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>

#include "ads/ad_controller.hpp"
#include "app/game.hpp"
#include "app/scenario/scenario_ad_args.hpp"
#include "app/scenario/scenario_commands.hpp"
#include "app/scenario/scenario_runner.hpp"
#include "platform/ads/sim/ad_simulation.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/widgets.hpp"

namespace lh {
namespace {

// Adds the commands that act on the game. Time passes through the runner: `frames`, `wait` and
// `press` add to its count of frames and the `until` commands leave it a condition, so handlers
// return at once and the frames run before the next command. Only `press`, `screenshot` and
// `report` can return a failure themselves; an unmet `until` is counted later by the runner. The
// word lists stand beside enums in the same order, because a form's `choice` is used directly as
// the enum value.
constexpr std::int64_t kMaxFrames = 1'000'000'000;
constexpr double kMaxSeconds = 1'000'000;

std::string secondsText(double seconds) {
  std::ostringstream text;
  text << seconds << " s";
  return text.str();
}

// Prints a parent before its children, two spaces per level: a root enters at depth 1 and gets two
// spaces, its grandchild six. Hidden objects are printed and descended into as well. The mark
// shows the object's own flag, so a child under a hidden parent may carry none.
void dumpObject(std::ostream& out, GameObject& object, int depth) {
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << object.name()
      << (object.activeSelf() ? "" : " (hidden)");
  if (auto* text = object.getComponent<Text>()) out << " text=\"" << text->text() << "\"";
  out << "\n";
  for (GameObject* child : object.children()) dumpObject(out, *child, depth + 1);
}

// The checks run from the missing object to the covered screen, so the report names the first
// obstacle, and no click is queued unless all of them pass.
bool press(ScenarioRunner& run, const std::string& path) {
  Engine& engine = run.game().engine();
  GameObject* object = engine.find(path);
  if (!object) return run.fail("a button at " + path, "no such object");
  auto* button = object->getComponent<Button>();
  if (!button) return run.fail("a button at " + path, "an object without a button");
  if (!object->activeInHierarchy()) return run.fail(path + " active in hierarchy", "inactive");
  // A player cannot reach a button behind a full-screen ad.
  if (engine.mainThread().covered())
    return run.fail(path + " within reach", "a full-screen ad over the game");
  button->queueClick();
  // This frame runs between the click and the next command, so an expectation that follows is
  // checked after it.
  run.frames(1);
  return true;
}

// Writes (or, with no value, deletes) a stored setting and saves, as a test sets up a store.
void storeSetting(ScenarioRunner& run, const std::string& key, std::optional<std::int32_t> value) {
  Prefs& prefs = run.game().prefs();
  // Tests whether a value was given, not the number itself: `set KEY 0` stores 0, and only nullopt
  // deletes.
  if (value) {
    prefs.setInt(key, *value);
  } else {
    prefs.deleteKey(key);
  }
  // Covers both branches, so a deletion is saved too.
  prefs.save();
}

// The order must match kAppEvents, whose index becomes the AppEvent.
enum AppEvent { Pause, Resume, Focus, Blur, Background, Foreground, Quit };
const std::vector<std::string> kAppEvents{"pause",      "resume",     "focus", "blur",
                                          "background", "foreground", "quit"};

void appEvent(ScenarioRunner& run, int event) {
  Game& game = run.game();
  switch (event) {
    case Pause:
    case Resume:
      // The two cases share one call: the comparison gives true for Pause and false for Resume.
      // The pairs below work the same way.
      game.appPause(event == Pause);
      break;
    case Focus:
    case Blur:
      game.appFocus(event == Focus);
      break;
    case Background:
    case Foreground:
      game.appBackground(event == Background);
      break;
    case Quit:
      // Goes through the runner and not the game, so that the frame driver ends and no later frame
      // runs.
      run.quit();
      break;
  }
}

// The order must match kAdOutcomes, whose index is passed on as the outcome.
enum AdOutcome { Fill, NoFill, Complete, Skip, Fail };
const std::vector<std::string> kAdOutcomes{"fill", "nofill", "complete", "skip", "fail"};

// Only fill and nofill use `kind`. The other three set the profile's single showOutcome, so
// `complete` given for one kind replaces a `skip` given earlier for another kind of the same
// network.
void setAdOutcome(SimAdProfile& profile, AdKind kind, int outcome) {
  switch (outcome) {
    case Fill:
    case NoFill:
      profile.setFill(kind, outcome == Fill);
      break;
    case Complete:
      profile.showOutcome = ShowOutcome::Completed;
      break;
    case Skip:
      profile.showOutcome = ShowOutcome::Skipped;
      break;
    case Fail:
      profile.showOutcome = ShowOutcome::Failed;
      break;
  }
}

enum DumpWhat { DumpPrefs, DumpScene, DumpLog };
const std::vector<std::string> kDumps{"prefs", "scene", "log"};

// Prints to the runner's output, among the echoed commands. The log dump lists all captured lines
// regardless of the runner's mark and does not move it.
void dump(ScenarioRunner& run, int what) {
  std::ostream& out = run.out();
  Game& game = run.game();
  if (what == DumpPrefs) {
    for (const auto& [key, value] : game.prefs().snapshot()) out << "  " << key << " = " << value << "\n";
  } else if (what == DumpScene) {
    out << "  scene " << game.engine().scenes().activeScene().name << "\n";
    for (GameObject* root : game.engine().rootObjects()) dumpObject(out, *root, 1);
  } else {
    for (const auto& line : game.capture().lines())
      out << "  [" << logLevelName(line.level) << "] " << line.text << "\n";
  }
}

// Whether the game's ad controller holds a configuration yet.
std::function<bool()> configurationArrived(Game& game) {
  // The closure outlives this call and holds the engine by reference, so the engine has to outlive
  // the wait. The controller is looked up on every check, and a null one counts as not arrived
  // yet.
  return [&engine = game.engine()] {
    const AdController* controller = AdController::Instance(engine).tryGet();
    return controller && controller->GetAdInfo();
  };
}

}  // namespace

void addRunCommands(ScenarioCommandTable& table) {
  table.push_back({"frames", {arg::count("N", kMaxFrames)}, [](ScenarioRunner& run, const ScenarioArgs& a) {
                     run.frames(a[0].count());
                     return true;
                   }});
  table.push_back(
      {"wait", {arg::number("SECONDS", 0, kMaxSeconds)}, [](ScenarioRunner& run, const ScenarioArgs& a) {
         // Converts game time to whole frames, rounding to the nearest: at 60 fps, 0.5 s gives 30
         // frames, while 0.005 s gives 0.3 and so none.
         run.frames(std::llround(a[0].number * run.fps()));
         return true;
       }});
  table.push_back({"until log",
                   {arg::text("\"LINE\""), arg::number("SECONDS", 0, kMaxSeconds)},
                   [](ScenarioRunner& run, const ScenarioArgs& a) {
                     const std::string& line = a[0].word;
                     // The closure copies `line` because it is called after this handler has
                     // returned. Each check moves the mark, so the next one reads just the lines
                     // added since. A line logged after the mark but before this command satisfies
                     // the first check.
                     run.until(
                         a[1].number, [&run, line] { return run.loggedSinceMark(line, true); },
                         {"the line \"" + line + "\" within " + secondsText(a[1].number) + " of real time",
                          "not logged"});
                     // True means that the wait was set up; whether it was met is decided in the
                     // runner's waitGoesOn.
                     return true;
                   }});
  table.push_back({"until config",
                   {arg::number("SECONDS", 0, kMaxSeconds)},
                   [](ScenarioRunner& run, const ScenarioArgs& a) {
                     run.until(a[0].number, configurationArrived(run.game()),
                               {"the ad configuration within " + secondsText(a[0].number) + " of real time",
                                "not arrived"});
                     return true;
                   }});
  table.push_back({"press", {arg::path()}, [](ScenarioRunner& run, const ScenarioArgs& a) {
                     return press(run, a[0].word);
                   }});
  table.push_back({"set", {arg::key(), arg::int32()}, [](ScenarioRunner& run, const ScenarioArgs& a) {
                     storeSetting(run, a[0].word, a[1].int32());
                     return true;
                   }});
  table.push_back({"delete", {arg::key()}, [](ScenarioRunner& run, const ScenarioArgs& a) {
                     storeSetting(run, a[0].word, std::nullopt);
                     return true;
                   }});
  // The kind row first: a line that fits neither is told the kinds.
  table.push_back({"ad",
                   {arg::network(), arg::adKind(), arg::oneOf(kAdOutcomes)},
                   [](ScenarioRunner& run, const ScenarioArgs& a) {
                     setAdOutcome(run.game().adSim().profile(arg::networkOf(a[0])), kAdKinds[a[1].choice],
                                  a[2].choice);
                     return true;
                   }});
  table.push_back({"ad",
                   {arg::network(), arg::literal("init"), arg::oneOf({"complete", "fail"})},
                   [](ScenarioRunner& run, const ScenarioArgs& a) {
                     // Index 0 is "complete", so the order of the two words in the row above
                     // matters.
                     run.game().adSim().profile(arg::networkOf(a[0])).initSucceeds = a[2].choice == 0;
                     return true;
                   }});
  table.push_back({"app", {arg::oneOf(kAppEvents)}, [](ScenarioRunner& run, const ScenarioArgs& a) {
                     appEvent(run, a[0].choice);
                     return true;
                   }});
  table.push_back({"dump", {arg::oneOf(kDumps)}, [](ScenarioRunner& run, const ScenarioArgs& a) {
                     dump(run, a[0].choice);
                     return true;
                   }});
  // Borrows the key form under another usage name, so an empty file name is refused when the
  // script is checked.
  table.push_back({"screenshot", {arg::key("FILE")}, [](ScenarioRunner& run, const ScenarioArgs& a) {
                     return run.screenshot(a[0].word);
                   }});
  table.push_back({"report", {arg::literal("frames")}, [](ScenarioRunner& run, const ScenarioArgs&) {
                     return run.reportFrames();
                   }});
}

}  // namespace lh
