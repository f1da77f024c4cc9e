// The typewriter: prefixes by whole characters up to the full text, its timing in scaled time, ten passes,
// held while its panel is hidden and carried on when it is shown again.
#include "menu/type_writer_effect.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui/widgets.hpp"
#include "support/script_fixture.hpp"

namespace lh {
namespace {

class Typewriter : public test::ScriptFixture {
 protected:
  void start(std::string fullText) {
    engine.build([&] {
      panel = &object("MenuDialog");
      GameObject& self = object("Title", true, panel);
      widget = &self.addComponent<Text>("scene text");
      effect = &self.addComponent<TypeWriterEffect>();
      effect->fullText = std::move(fullText);
    });
    engine.step(dt);  // the first frame starts the routine
    t0 = engine.time().time();
  }
  /// Runs until `offset` scaled seconds after the first frame.
  void runTo(double offset) { run(t0 + offset - engine.time().time(), dt); }
  /// Frame by frame until `offset`, counting the passes begun: each one starts by writing the empty text.
  int passesBegunBy(
      double offset, const std::function<void()>& eachFrame = [] {}) {
    int passes = 0;
    std::string last = "scene text";
    auto look = [&] {
      if (widget->text().empty() && !last.empty()) ++passes;
      last = widget->text();
    };
    look();  // the first pass began at the first frame
    while (engine.time().time() < t0 + offset) {
      eachFrame();
      engine.step(dt);
      look();
    }
    return passes;
  }

  // A binary fraction, so the clock adds up exactly; each wait may end up to one frame late.
  static constexpr double dt = 1.0 / 64;
  GameObject* panel = nullptr;
  Text* widget = nullptr;
  TypeWriterEffect* effect = nullptr;
  double t0 = 0.0;
};

TEST_F(Typewriter, TypesUpToTheWholeTextThenPausesAndStartsOver) {
  start("ABC");
  // Steps every 0.6 s: "", A, AB, ABC; ABC stays 0.6 + 7 s; the next pass starts at 9.4 s.
  const struct {
    double at;
    const char* text;
  } timeline[] = {{0.3, ""},    {0.9, "A"}, {1.5, "AB"}, {2.1, "ABC"},
                  {9.3, "ABC"}, {9.6, ""},  {10.3, "A"}, {11.9, "ABC"}};
  for (const auto& row : timeline) {
    runTo(row.at);
    EXPECT_EQ(widget->text(), row.text) << "at " << row.at << " s";
    EXPECT_EQ(effect->currentText, row.text);
  }
}

TEST_F(Typewriter, StandsStillWhileTheGameIsFrozen) {
  start("ABC");
  runTo(0.9);
  engine.time().setTimeScale(0.0f);
  for (int i = 0; i < 100; ++i) engine.step(0.1);
  EXPECT_EQ(widget->text(), "A");
  engine.time().setTimeScale(1.0f);
  runTo(1.5);
  EXPECT_EQ(widget->text(), "AB");
}

TEST_F(Typewriter, HidingItsPanelHoldsTheStepAndShowingItCarriesOn) {
  start("ABC");
  runTo(0.9);  // A since 0.6 s, 0.3 s of its step left
  ASSERT_EQ(widget->text(), "A");
  panel->setActive(false);  // as Play, Privacy, Quit and every coin grant do
  run(20.0, dt);
  EXPECT_EQ(widget->text(), "A");

  panel->setActive(true);
  run(0.2, dt);
  EXPECT_EQ(widget->text(), "A") << "what was left of the step, not a new pass";
  run(0.2, dt);
  EXPECT_EQ(widget->text(), "AB");
  run(0.6, dt);
  EXPECT_EQ(widget->text(), "ABC");
  run(7.6, dt);
  EXPECT_EQ(widget->text(), "") << "the next pass";
}

TEST_F(Typewriter, RunsTenPassesAndNoMoreWhetherOrNotItsPanelComesAndGoes) {
  // One pass of ABC takes 4 × 0.6 + 7 = 9.4 s; ten take 94 s of shown time.
  const struct {
    const char* name;
    double shownSeconds;  // 0: never hidden
    double hiddenSeconds;
  } cases[] = {
      {"never hidden", 0, 0}, {"shown 5 s, hidden 3 s", 5, 3}, {"shown 0.25 s, hidden 0.5 s", 0.25, 0.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start("ABC");
    double toggleAt = t0 + c.shownSeconds;
    const int passes = passesBegunBy(400.0, [&] {
      if (c.shownSeconds == 0.0 || engine.time().time() < toggleAt) return;
      const bool shown = panel->activeSelf();
      panel->setActive(!shown);
      toggleAt += shown ? c.hiddenSeconds : c.shownSeconds;
    });
    EXPECT_EQ(passes, 10);
    panel->setActive(true);
    engine.step(dt);
    EXPECT_EQ(widget->text(), "ABC") << "the last pass ends on the whole text";
    for (GameObject* root : engine.rootObjects()) engine.destroy(*root);
    engine.step(dt);
  }
}

TEST_F(Typewriter, CountsMultiByteCharactersWhole) {
  start("a\u00e9\U0001F600");  // 1, 2 and 4 bytes in UTF-8
  std::vector<std::string> seen{widget->text()};
  while (engine.time().time() < t0 + 3.0) {
    engine.step(dt);
    if (widget->text() != seen.back()) seen.push_back(widget->text());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"", "a", "a\u00e9", "a\u00e9\U0001F600"}));
}

TEST_F(Typewriter, EmptyTextLeavesTheSceneTextAlone) {
  start("");
  runTo(20.0);
  EXPECT_EQ(widget->text(), "scene text");
  EXPECT_TRUE(effect->currentText.empty());
}

}  // namespace
}  // namespace lh
