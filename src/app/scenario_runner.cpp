// Scenario commands. A failed expectation is reported with its line and the run goes on.
#include "app/scenario_runner.hpp"

#include <charconv>
#include <cmath>
#include <optional>
#include <ostream>

#include "app/game.hpp"
#include "platform/ads/sim/sim_ad_networks.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/widgets.hpp"

namespace lh {
namespace {

// Carries out a parsed scenario one command at a time. run echoes a command and hands it to
// execute, which works on the game's engine, stored settings and ad profiles, and passes on to
// expect whatever command word it does not handle itself. Both answer true when the command
// succeeded and otherwise go through fail, whose false run counts. Two things last from one
// command to the next: logMark_, the point from which log lines are searched, and quit_, which
// stops further frames. Words are indexed on the strength of the counts the parser has already
// checked.
bool parseInt(const std::string& text, std::int32_t& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// from_chars succeeds as soon as a leading part is a number, so without the test of `end` "1.5s"
// would pass as 1.5. In that case `out` has already been written, so callers must go by the
// result.
bool parseDouble(const std::string& text, double& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// An unknown operator and a comparison that does not hold both return false; `known` tells them
// apart and has to be looked at before the result is reported.
bool compare(std::int32_t a, const std::string& op, std::int32_t b, bool& known) {
  known = true;
  if (op == "==") return a == b;
  if (op == "!=") return a != b;
  if (op == "<") return a < b;
  if (op == "<=") return a <= b;
  if (op == ">") return a > b;
  if (op == ">=") return a >= b;
  known = false;
  return false;
}

// `out` is written only on success, so a caller's uninitialised variable must not be read after
// false.
bool parseNetwork(const std::string& name, AdNetwork& out) {
  const std::optional<AdNetwork> network = byName(kAdNetworks, adNetworkName, name);
  // Scripts set up only the networks that serve ads; the game only initialises fan.
  if (!network || *network == AdNetwork::Fan) return false;
  out = *network;
  return true;
}

bool parseKind(const std::string& name, AdKind& out) {
  const std::optional<AdKind> kind = byName(kAdKinds, adKindName, name);
  if (!kind) return false;
  out = *kind;
  return true;
}

// Walks the tree depth first, two spaces a level: a root printed at depth 1 gets two, its
// grandchild six. The hidden mark follows the object's own flag, so a child under a hidden parent
// is not marked unless it is switched off itself.
void dumpScene(std::ostream& out, GameObject& object, int depth) {
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << object.name()
      << (object.activeSelf() ? "" : " (hidden)");
  if (auto* text = object.getComponent<Text>()) out << " text=\"" << text->text() << "\"";
  out << "\n";
  for (GameObject* child : object.children()) dumpScene(out, *child, depth + 1);
}

}  // namespace

// The game and the stream are held by reference and must outlive the runner.
ScenarioRunner::ScenarioRunner(Game& game, double fps, std::ostream& out)
    : game_(game), fps_(fps), out_(out) {}

int ScenarioRunner::run(const std::vector<ScenarioCommand>& commands) {
  int failures = 0;
  for (const ScenarioCommand& c : commands) {
    // The parser drops lines without words, so there is a non-blank character to find. std::endl
    // flushes, which puts the echo out before the command runs.
    out_ << "> " << c.source.substr(c.source.find_first_not_of(" \t")) << std::endl;
    if (!execute(c)) ++failures;
  }
  return failures;
}

// Each step advances the engine by a fixed 1/fps_ seconds, whatever the real time taken. After a
// quit this does nothing, so later waits cost no steps.
void ScenarioRunner::frames(long n) {
  if (quit_) return;
  for (long i = 0; i < n; ++i) game_.engine().step(1.0 / fps_);
}

// Returns false in every case, so that callers can write `return fail(...)` or `held ||
// fail(...)`, where the report is printed only if the left side is false.
bool ScenarioRunner::fail(const ScenarioCommand& c, const std::string& expected, const std::string& found) {
  out_ << "FAILED at line " << c.line << ": " << c.source << "\n"
       << "  expected: " << expected << "\n"
       << "  found:    " << found << "\n";
  return false;
}

bool ScenarioRunner::execute(const ScenarioCommand& c) {
  const auto& w = c.words;
  const std::string& cmd = w[0];
  Engine& engine = game_.engine();
  if (cmd == "frames" || cmd == "wait") {
    double amount = 0;
    if (!parseDouble(w[1], amount) || amount < 0) return fail(c, "a count of frames or seconds >= 0", w[1]);
    // Seconds become frames through the frame rate: "wait 0.5" at 60 fps is 30 frames. lround
    // takes halves away from zero, so "frames 2.5" runs 3.
    frames(cmd == "frames" ? std::lround(amount) : std::lround(amount * fps_));
    return true;
  }
  if (cmd == "press") {
    GameObject* object = engine.find(w[1]);
    if (!object) return fail(c, "a button at " + w[1], "no such object");
    auto* button = object->getComponent<Button>();
    if (!button) return fail(c, "a button at " + w[1], "an object without a button");
    if (!object->activeInHierarchy()) return fail(c, w[1] + " active in hierarchy", "inactive");
    // The click is queued as input and not made here. Since the lambda runs later than this
    // lookup, it holds a Ref and asks again whether the button is there.
    engine.queueInput([target = Ref<Button>(*button)] {
      if (Button* b = target.tryGet()) b->click();
    });
    frames(1);
    return true;
  }
  if (cmd == "set" || cmd == "delete") {
    std::int32_t value = 0;
    // Values outside the 32-bit range are refused and not wrapped: 2147483648 fails here, and
    // nothing is stored.
    if (cmd == "set" && !parseInt(w[2], value)) return fail(c, "a 32-bit integer", w[2]);
    if (cmd == "set") {
      game_.prefs().setInt(w[1], value);
    } else {
      game_.prefs().deleteKey(w[1]);
    }
    game_.prefs().save();
    return true;
  }
  if (cmd == "ad") {
    AdNetwork network;
    if (!parseNetwork(w[1], network)) return fail(c, "network uny, max, odel or momob", w[1]);
    SimAdProfile& profile = game_.ads().profile(network);
    const std::string& outcome = w[3];
    // Handled before the kind is parsed, because init is a step of the network as a whole and not
    // one of the ad kinds.
    if (w[2] == "init") {
      if (outcome != "complete" && outcome != "fail" && outcome != "fill" && outcome != "nofill")
        return fail(c, "outcome complete or fail for init", outcome);
      // fill counts as complete here, and nofill as fail.
      profile.initSucceeds = outcome == "complete" || outcome == "fill";
      return true;
    }
    AdKind kind;
    if (!parseKind(w[2], kind)) return fail(c, "kind init, interstitial, rewarded, appopen or banner", w[2]);
    if (outcome == "fill" || outcome == "nofill") {
      // Fill is set for the one kind named, while showOutcome below is a single field of the
      // network's profile: "ad max rewarded skip" sets it for the profile as a whole.
      profile.setFill(kind, outcome == "fill");
    } else if (outcome == "complete") {
      profile.showOutcome = ShowOutcome::Completed;
    } else if (outcome == "skip") {
      profile.showOutcome = ShowOutcome::Skipped;
    } else if (outcome == "fail") {
      profile.showOutcome = ShowOutcome::Failed;
    } else {
      return fail(c, "outcome fill, nofill, complete, skip or fail", outcome);
    }
    return true;
  }
  if (cmd == "app") {
    const std::string& event = w[1];
    if (event == "pause") {
      game_.appPause(true);
    } else if (event == "resume") {
      game_.appPause(false);
    } else if (event == "focus") {
      game_.appFocus(true);
    } else if (event == "blur") {
      game_.appFocus(false);
    } else if (event == "background") {
      game_.appBackground(true);
    } else if (event == "foreground") {
      game_.appBackground(false);
    } else if (event == "quit") {
      game_.quit();
      // Commands after the quit are still executed, so a script can check the settings and the log
      // that the quit left behind.
      quit_ = true;
    } else {
      return fail(c, "pause, resume, focus, blur, background, foreground or quit", event);
    }
    return true;
  }
  if (cmd == "dump") {
    if (w[1] == "prefs") {
      for (const auto& [key, value] : game_.prefs().snapshot()) out_ << "  " << key << " = " << value << "\n";
    } else if (w[1] == "scene") {
      out_ << "  scene " << engine.scenes().activeScene().name << "\n";
      for (GameObject* root : engine.rootObjects()) dumpScene(out_, *root, 1);
    } else if (w[1] == "log") {
      for (const auto& line : game_.capture().lines())
        out_ << "  [" << logLevelName(line.level) << "] " << line.text << "\n";
    } else {
      return fail(c, "dump prefs, scene or log", w[1]);
    }
    return true;
  }
  // The parser admits no command word beyond those handled above except expect.
  return expect(c);
}

// The parser guarantees three words here, so w[2] can be read freely; the forms that use w[3] or
// w[4] test the count first.
bool ScenarioRunner::expect(const ScenarioCommand& c) {
  const auto& w = c.words;
  const std::string& what = w[1];
  Engine& engine = game_.engine();
  if (what == "pref") {
    if (w.size() == 4 && w[3] == "absent") {
      if (!game_.prefs().hasKey(w[2])) return true;
      return fail(c, w[2] + " absent", std::to_string(game_.prefs().getInt(w[2])));
    }
    std::int32_t value = 0;
    if (w.size() != 5 || !parseInt(w[4], value)) return fail(c, "expect pref KEY OP VALUE", c.source);
    // A missing key fails under every operator, != included; only the absent form accepts it.
    if (!game_.prefs().hasKey(w[2])) return fail(c, w[2] + " " + w[3] + " " + w[4], "absent");
    bool known = false;
    const std::int32_t actual = game_.prefs().getInt(w[2]);
    const bool held = compare(actual, w[3], value, known);
    if (!known) return fail(c, "an operator == != < <= > >=", w[3]);
    return held || fail(c, w[2] + " " + w[3] + " " + w[4], std::to_string(actual));
  }
  if (what == "active" || what == "inactive") {
    GameObject* object = engine.find(w[2]);
    if (!object) return fail(c, w[2] + " " + what, "no such object");
    const bool active = object->activeInHierarchy();
    // Compares two truths: for "inactive" on an inactive object both sides are false, which holds.
    // A path that finds nothing has failed already, so a mistyped one cannot pass as inactive.
    if (active == (what == "active")) return true;
    return fail(c, w[2] + " " + what, active ? "active" : "inactive");
  }
  if (what == "text") {
    if (w.size() != 5 || w[3] != "==") return fail(c, "expect text PATH == \"TEXT\"", c.source);
    GameObject* object = engine.find(w[2]);
    Text* text = object ? object->getComponent<Text>() : nullptr;
    if (!text) return fail(c, "a text at " + w[2], object ? "an object without text" : "no such object");
    return text->text() == w[4] || fail(c, "\"" + w[4] + "\"", "\"" + text->text() + "\"");
  }
  if (what == "log" || what == "no-log") {
    const auto lines = game_.capture().lines();
    bool seen = false;
    // The text must match a whole captured line exactly; the level is not compared.
    for (std::size_t i = logMark_; i < lines.size(); ++i) seen = seen || lines[i].text == w[2];
    if (what == "log") {
      // The mark moves to the end even when the line was not found. With A and then B logged,
      // "expect log B" followed by "expect log A" fails, as A is already behind the mark. no-log
      // leaves the mark alone, so several can check the same stretch.
      logMark_ = lines.size();
      return seen || fail(c, "the line \"" + w[2] + "\" since the previous expect log", "not logged");
    }
    return !seen || fail(c, "no line \"" + w[2] + "\" since the previous expect log", "logged");
  }
  if (what == "scene") {
    const std::string& running = engine.scenes().activeScene().name;
    return running == w[2] || fail(c, "scene " + w[2], "scene " + running);
  }
  if (what == "timescale") {
    double value = 0;
    if (!parseDouble(w[2], value)) return fail(c, "a number", w[2]);
    const double actual = engine.time().timeScale();
    // Compared with a tolerance, as the scale may come from arithmetic that does not give the
    // written decimal exactly.
    return std::abs(actual - value) < 1e-6 || fail(c, "time scale " + w[2], std::to_string(actual));
  }
  return fail(c, "expect pref, active, inactive, text, log, no-log, scene or timescale", what);
}

}  // namespace lh
