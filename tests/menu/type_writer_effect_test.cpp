// The typewriter: prefixes by whole characters up to the full text, its timing in scaled time, ten passes.
#include "menu/type_writer_effect.hpp"

#include <gtest/gtest.h>

#include "platform/ui/widgets.hpp"
#include "support/script_fixture.hpp"

namespace lh {
namespace {

class Typewriter : public test::ScriptFixture {
 protected:
  void start(std::string fullText) {
    engine.build([&] {
      GameObject& self = object("Title");
      widget = &self.addComponent<Text>("scene text");
      effect = &self.addComponent<TypeWriterEffect>();
      effect->fullText = std::move(fullText);
    });
    engine.step(dt);  // the first frame starts the routine
    t0 = engine.time().time();
  }
  /// Runs until `offset` scaled seconds after the first frame.
  void runTo(double offset) { run(t0 + offset - engine.time().time(), dt); }

  // A binary fraction, so the clock adds up exactly; each wait may end up to one frame late.
  static constexpr double dt = 1.0 / 64;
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

TEST_F(Typewriter, StandsStillWhileTheGameIsFrozenAndKeepsTheWholeTextAfterTenPasses) {
  start("ABC");
  runTo(0.9);
  engine.time().setTimeScale(0.0f);
  for (int i = 0; i < 100; ++i) engine.step(0.1);
  EXPECT_EQ(widget->text(), "A");
  engine.time().setTimeScale(1.0f);

  runTo(10 * 9.4 - 0.1);
  EXPECT_EQ(widget->text(), "ABC") << "the last pass has ended its typing";
  runTo(10 * 9.4 + 5.0);
  EXPECT_EQ(widget->text(), "ABC") << "no eleventh pass";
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
