// Scenario expectations: stored settings, objects shown or hidden, texts, log lines, scene, time scale.
#include <cmath>
#include <sstream>

#include "app/game.hpp"
#include "app/scenario/scenario_commands.hpp"
#include "app/scenario/scenario_runner.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/widgets.hpp"

namespace lh {
namespace {

// Checks the game's state at the moment a command runs and asks for no frames, so a script has to
// wait beforehand for anything that takes time. A handler returns true when the expectation holds;
// otherwise run.fail prints what was wanted and found, and its false is what the runner counts.
// Settings and objects are looked up before they are compared, so an absent one is reported as
// absent and not as a wrong value. The log checks share the runner's mark, so their order in a
// script matters.
bool expectPref(ScenarioRunner& run, const ScenarioArgs& a) {
  const std::string& key = a[0].word;
  const std::string wanted = key + " " + a[1].word + " " + a[2].word;
  Prefs& prefs = run.game().prefs();
  if (!prefs.hasKey(key)) return run.fail(wanted, "absent");
  const std::int32_t actual = prefs.getInt(key);
  return compare(actual, static_cast<CompareOp>(a[1].choice), a[2].number) ||
         run.fail(wanted, std::to_string(actual));
}

// Serves both `expect active` and `expect inactive`. A path that finds nothing fails either one,
// so `expect inactive` cannot pass on a misspelt path.
bool expectActive(ScenarioRunner& run, const std::string& path, bool active) {
  const std::string wanted = path + (active ? " active" : " inactive");
  GameObject* object = run.game().engine().find(path);
  if (!object) return run.fail(wanted, "no such object");
  const bool actual = object->activeInHierarchy();
  return actual == active || run.fail(wanted, actual ? "active" : "inactive");
}

bool expectText(ScenarioRunner& run, const std::string& path, const std::string& wanted) {
  GameObject* object = run.game().engine().find(path);
  Text* text = object ? object->getComponent<Text>() : nullptr;
  if (!text) return run.fail("a text at " + path, object ? "an object without text" : "no such object");
  // The whole text has to match exactly, case and spaces included.
  return text->text() == wanted || run.fail("\"" + wanted + "\"", "\"" + text->text() + "\"");
}

}  // namespace

void addExpectCommands(ScenarioCommandTable& table) {
  table.push_back({"expect pref", {arg::key(), arg::op(), arg::int32()}, expectPref});
  table.push_back(
      {"expect pref", {arg::key(), arg::literal("absent")}, [](ScenarioRunner& run, const ScenarioArgs& a) {
         Prefs& prefs = run.game().prefs();
         const std::string& key = a[0].word;
         // A present key fails, and its value is read just for the report.
         return !prefs.hasKey(key) || run.fail(key + " absent", std::to_string(prefs.getInt(key)));
       }});
  table.push_back({"expect active", {arg::path()}, [](ScenarioRunner& run, const ScenarioArgs& a) {
                     return expectActive(run, a[0].word, true);
                   }});
  table.push_back({"expect inactive", {arg::path()}, [](ScenarioRunner& run, const ScenarioArgs& a) {
                     return expectActive(run, a[0].word, false);
                   }});
  table.push_back(
      {"expect text",
       {arg::path(), arg::literal("=="), arg::text()},
       [](ScenarioRunner& run, const ScenarioArgs& a) { return expectText(run, a[0].word, a[2].word); }});
  table.push_back({"expect log", {arg::text("\"LINE\"")}, [](ScenarioRunner& run, const ScenarioArgs& a) {
                     // Passing true moves the mark to the log's end whether or not the line was
                     // found. If A and B are logged together, `expect log "A"` followed at once by
                     // `expect log "B"` fails on B, which now lies before the mark.
                     return run.loggedSinceMark(a[0].word, true) ||
                            run.fail("the line \"" + a[0].word + "\" since the previous expect log",
                                     "not logged");
                   }});
  table.push_back({"expect no-log", {arg::text("\"LINE\"")}, [](ScenarioRunner& run, const ScenarioArgs& a) {
                     // Passing false leaves the mark, so several no-log checks can search the same
                     // stretch, as long as they come before the `expect log` that closes it.
                     return !run.loggedSinceMark(a[0].word, false) ||
                            run.fail("no line \"" + a[0].word + "\" since the previous expect log", "logged");
                   }});
  table.push_back({"expect scene", {arg::text("NAME")}, [](ScenarioRunner& run, const ScenarioArgs& a) {
                     const std::string& running = run.game().engine().scenes().activeScene().name;
                     return running == a[0].word || run.fail("scene " + a[0].word, "scene " + running);
                   }});
  table.push_back(
      {"expect timescale", {arg::number("VALUE", 0, 1e6)}, [](ScenarioRunner& run, const ScenarioArgs& a) {
         const double actual = run.game().engine().time().timeScale();
         std::ostringstream found;
         found << actual;
         // The tolerance absorbs float rounding: 0.1 as a float is about 1.5e-9 away from 0.1 as a
         // double, which == would refuse.
         return std::abs(actual - a[0].number) < 1e-6 || run.fail("time scale " + a[0].word, found.str());
       }});
}

}  // namespace lh
