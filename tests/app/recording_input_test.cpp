// Every member of the input model through a recording's changes: none left out, none read into another.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "app/replay/recording.hpp"

namespace lh {
namespace {

using nlohmann::json;

// How many members an aggregate has: the most values it can be brace-initialised from.
struct AnyValue {
  // Declared without a body because it is only named inside the unevaluated requires expression
  // below, so no call to it is ever linked.
  template <class T>
  operator T() const;
};

// Recursion adds one AnyValue at a time for as long as T still accepts one more initialiser. A
// struct of two members accepts one and two values but refuses three, so the call holding two
// values returns 2. T must be an aggregate, since a constructor would make this count parameters
// instead.
template <class T, class... Values>
constexpr std::size_t memberCount() {
  if constexpr (requires { T{Values{}..., AnyValue{}}; })
    return memberCount<T, Values..., AnyValue>();
  else
    return sizeof...(Values);
}

// One change to each member of InputState, away from its default.
const std::vector<std::function<void(InputState&)>>& eachMemberChanged() {
  static const std::vector<std::function<void(InputState&)>> changes{
      [](InputState& s) { s.mobile = true; },
      [](InputState& s) {
        // The coordinates differ and one is negative, so a swapped pair or a lost sign shows in
        // the comparison.
        s.touches = {{{1.0f, 2.0f}, {-3.0f, 4.0f}}, {{5.0f, 6.0f}, {0.0f, 0.0f}}};
      },
      [](InputState& s) {
        s.mousePosition = {1280.0f, 0.5f};
      },
      [](InputState& s) { s.mouseSeen = true; },
      [](InputState& s) {
        s.mouseAxes = {-0.25f, 3.0f};
      },
      [](InputState& s) { s.throttle = 0.75f; },
      [](InputState& s) { s.brake = 1.0f; },
      [](InputState& s) { s.steer = -0.5f; },
      [](InputState& s) { s.throttleKeys = 1.0f; },
      [](InputState& s) { s.brakeKeys = 0.5f; },
      [](InputState& s) { s.steerKeys = -1.0f; },
      [](InputState& s) {
        s.buttonsDown = {2, 0};
      },
      [](InputState& s) {
        // The second event stays at its defaults, so a default element inside a changed list has
        // to survive too.
        s.guiEvents = {{GuiEvent::Type::PointerDrag, {7.0f, 8.0f}}, {}};
      },
  };
  return changes;
}

TEST(RecordingInputTest, EachMemberChangedAloneIsOneNamedChangeThatAppliesBackExactly) {
  // Equal counts alone do not prove coverage: two changes to one member would pass here and are
  // caught by the set of names at the end.
  ASSERT_EQ(eachMemberChanged().size(), memberCount<InputState>())
      << "a member of InputState has no change here: add one, and the member to the recording's table";
  std::set<std::string> names;
  InputState all;
  for (const auto& change : eachMemberChanged()) {
    InputState now;
    change(now);
    // The result holds only what differs between the two states, so one change must give one key.
    // The assertion has to stop the test on an empty result, because the key of the first entry is
    // read next.
    const json changes = inputChanges({}, now);
    ASSERT_EQ(changes.size(), 1u) << changes.dump();
    names.insert(changes.begin().key());
    EXPECT_EQ(withInputChanges({}, changes), now) << changes.dump();
    EXPECT_TRUE(inputChanges(now, now).empty());
    change(all);
  }
  EXPECT_EQ(names.size(), eachMemberChanged().size()) << "two members share a name";

  // All of them at once, through the recording's text, and back to the defaults again.
  Recording r;
  r.initialInput = all;
  EXPECT_EQ(parseRecording(recordingText(r)).initialInput, all);
  // The way back must also write values that return to zero or empty, such as throttle from 0.75
  // to 0.
  EXPECT_EQ(withInputChanges(all, inputChanges(all, {})), InputState{});
}

TEST(RecordingInputTest, RecordingsAlreadyWrittenReadTheSame) {
  // The member names and shapes recordings have always had.
  const json written = json::parse(R"({"mobile": true, "touches": [[[1, 2], [3, 4]]], "mouse": [5, 6],
      "mouseSeen": true, "mouseAxes": [0.5, -0.5], "throttle": 1, "brake": 0.25, "steer": -1,
      "buttons": [0, 2], "gui": [["down", [7, 8]], ["up", [9, 10]], ["drag", [0, 0]], ["other", [0, 0]]]})");
  InputState expected;
  expected.mobile = true;
  expected.touches = {{{1.0f, 2.0f}, {3.0f, 4.0f}}};
  expected.mousePosition = {5.0f, 6.0f};
  expected.mouseSeen = true;
  expected.mouseAxes = {0.5f, -0.5f};
  expected.throttle = 1.0f;
  expected.brake = 0.25f;
  expected.steer = -1.0f;
  expected.buttonsDown = {0, 2};
  expected.guiEvents = {{GuiEvent::Type::PointerDown, {7.0f, 8.0f}},
                        {GuiEvent::Type::PointerUp, {9.0f, 10.0f}},
                        {GuiEvent::Type::PointerDrag, {0.0f, 0.0f}},
                        {GuiEvent::Type::Other, {0.0f, 0.0f}}};
  // Members the text does not mention, such as throttleKeys, have to stay at their defaults.
  EXPECT_EQ(withInputChanges({}, written), expected);
  // JSON numbers compare by value, so the 1 in the text equals a written 1.0.
  EXPECT_EQ(inputChanges({}, expected), written);
}

TEST(RecordingInputTest, EachDrivingAxisIsReadOnlyWithinItsRange) {
  for (const DrivingAxis& axis : kDrivingAxes) {
    const std::string word(axis.word);
    InputState edges = withInputChanges({}, {{word, axis.low}});
    // Here axis.value is a pointer to a member of InputState, so this reads whichever field the
    // axis describes.
    EXPECT_EQ(edges.*axis.value, axis.low) << word;
    edges = withInputChanges({}, {{word, axis.high}});
    EXPECT_EQ(edges.*axis.value, axis.high) << word;
    // A value just outside the range is refused, not clamped to the edge.
    EXPECT_THROW(withInputChanges({}, {{word, axis.low - 0.01f}}), RecordingError) << word;
    EXPECT_THROW(withInputChanges({}, {{word, axis.high + 0.01f}}), RecordingError) << word;
    EXPECT_THROW(withInputChanges({}, {{word, "1"}}), RecordingError) << word;
  }
  EXPECT_THROW(withInputChanges({}, {{"clutch", 0}}), RecordingError);
}

}  // namespace
}  // namespace lh
