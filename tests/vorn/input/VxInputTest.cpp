/*
 * Checks the state machine of a single input record. Its current field holds -1 for just released,
 * 0 for released, 1 for pressed or 2 for just pressed, and last holds the value that came before.
 * Press and release events move current at once, while update, run once per step, turns a
 * just-state into its lasting state after one step has seen it. The tests either set the pair
 * directly or play events into a new record, then read the result through fields, queries or
 * reflection.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "vorn/input/VxInput.h"
#include "vorn/input/VxInputState.h"

using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using vorn::input::VxInput;
using vorn::input::VxInputState;

namespace {

// Writes both fields directly, so a test can start from pairs that are awkward to reach through
// events, such as -1/1.
Ref<VxInput> inputAt(int32_t current, int32_t last) {
  auto input = make<VxInput>(Dynamic("K"));
  input->current = current;
  input->last = last;
  return input;
}

// Each row is a start pair, one operation and the pair it must leave. The row {1, 2, Press, 1, 1}
// reads: pressing a held key copies 1 into last and keeps current at 1, so an auto-repeat does not
// look like a new press.
TEST(VxInputTest, EveryOperationFromEveryStatePair) {
  enum Op { Press, Release, Update, Reset };
  struct Case {
    int32_t current, last;
    Op op;
    int32_t currentAfter, lastAfter;
  };
  const Case cases[] = {
      // press and release copy current into last, then move current
      {-1, 1, Press, 2, -1},  {0, 0, Press, 2, 0},     {1, 2, Press, 1, 1},   {2, 0, Press, 1, 2},
      {-1, 2, Release, 0, -1}, {0, -1, Release, 0, 0}, {1, 1, Release, -1, 1}, {2, 0, Release, -1, 2},
      // update settles a just-state only once last has caught up with it
      {2, 0, Update, 2, 2},   {2, 2, Update, 1, 1},    {-1, 2, Update, -1, -1}, {-1, -1, Update, 0, 0},
      {1, 2, Update, 1, 1},   {0, -1, Update, 0, 0},
      // reset clears both, never leaving a just-state behind
      {2, 0, Reset, 0, 0},    {-1, 2, Reset, 0, 0},    {1, 1, Reset, 0, 0},
  };
  for (const Case& c : cases) {
    // A new record for each row keeps one operation's result from leaking into the next.
    auto input = inputAt(c.current, c.last);
    switch (c.op) {
      case Press: input->press(); break;
      case Release: input->release(); break;
      case Update: input->update(); break;
      case Reset: input->reset(); break;
    }
    EXPECT_EQ(input->current, c.currentAfter) << "op " << c.op << " from " << c.current << "/" << c.last;
    EXPECT_EQ(input->last, c.lastAfter) << "op " << c.op << " from " << c.current << "/" << c.last;
  }
}

// Scripts of events between steps; each step runs the manager's update and
// then reads the state as the step's game code would.
TEST(VxInputTest, JustStatesLastExactlyOneStep) {
  struct Case {
    const char* name;
    std::vector<std::string> eventsBeforeStep;  // "p" press, "r" release, per step
    std::vector<int32_t> seen;                  // current after each step's update
  };
  // Traced for "press then release": the press gives 2/0 (current/last), and update only brings
  // last level, so step one sees 2. The next update finds 2/2 and settles to 1. The release gives
  // -1/1, seen as -1, and one update later it is 0. With "pp" the second press has already moved
  // current to 1, so no step sees 2.
  const Case cases[] = {
      {"press then release", {"p", "", "r", "", ""}, {2, 1, -1, 0, 0}},
      {"press and release in one step", {"pr", ""}, {-1, 0}},
      {"auto-repeat before the first step", {"pp", ""}, {1, 1}},
      {"press again while just released", {"p", "r", "p", ""}, {2, -1, 2, 1}},
      {"repeated release", {"p", "r", "r", ""}, {2, -1, 0, 0}},
  };
  for (const Case& c : cases) {
    auto input = make<VxInput>(Dynamic(7));
    std::vector<int32_t> seen;
    for (const std::string& events : c.eventsBeforeStep) {
      // Events are applied before update, because update is what marks the state as seen. An empty
      // string is a step without events.
      for (char e : events) e == 'p' ? input->press() : input->release();
      input->update();
      seen.push_back(input->current);
    }
    EXPECT_EQ(seen, c.seen) << c.name;
  }

  // A press and a release in one step: the step sees only the release.
  auto input = make<VxInput>(Dynamic(1));
  input->press();
  input->release();
  // The press survives only in last: release copied the 2 there before setting current to -1.
  EXPECT_EQ(input->last, 2);
  input->update();
  EXPECT_TRUE(input->get_justReleased());
  EXPECT_FALSE(input->get_pressed());
  EXPECT_FALSE(input->get_justPressed());
}

TEST(VxInputTest, StatesAndPropertiesReadCurrentOnly) {
  struct Case {
    int32_t current;
    bool justReleased, released, pressed, justPressed;
  };
  // Just-states count as their lasting state too: -1 is also released and 2 is also pressed, while
  // 0 and 1 are never "just" anything.
  for (Case c : {Case{-1, true, true, false, false}, Case{0, false, true, false, false},
                 Case{1, false, false, true, false}, Case{2, false, false, true, true}}) {
    // last never matters for a query
    auto input = inputAt(c.current, c.current == 2 ? 0 : 2);
    EXPECT_EQ(input->get_justReleased(), c.justReleased) << c.current;
    EXPECT_EQ(input->get_released(), c.released) << c.current;
    EXPECT_EQ(input->get_pressed(), c.pressed) << c.current;
    EXPECT_EQ(input->get_justPressed(), c.justPressed) << c.current;
    EXPECT_EQ(input->hasState(VxInputState::JUST_RELEASED), c.justReleased) << c.current;
    EXPECT_EQ(input->hasState(VxInputState::RELEASED), c.released) << c.current;
    EXPECT_EQ(input->hasState(VxInputState::PRESSED), c.pressed) << c.current;
    EXPECT_EQ(input->hasState(VxInputState::JUST_PRESSED), c.justPressed) << c.current;
    // Values outside -1 to 2 match no state and give false, not an error.
    EXPECT_FALSE(input->hasState(3));
    EXPECT_FALSE(input->hasState(-2));
  }
}

TEST(VxInputTest, NewRecordIsReleasedAndAnOutsideWriteIsUsedUnchanged) {
  auto input = make<VxInput>(Dynamic("SPACE"));
  EXPECT_EQ(input->current, 0);
  EXPECT_EQ(input->last, 0);
  EXPECT_TRUE(input->get_released());
  EXPECT_FALSE(input->get_pressed());

  // As replay playback writes it: just pressed until an update finds last at 2.
  input->current = 2;
  EXPECT_TRUE(input->get_justPressed());
  // Last is still 0 here, so this update leaves current at 2 and copies it into last. Only the
  // next one finds 2/2 and settles to 1.
  input->update();
  EXPECT_TRUE(input->get_justPressed());
  input->update();
  EXPECT_EQ(input->current, 1);
}

TEST(VxInputTest, ByNameFieldsWritablePropertiesReadOnlyOperationsBound) {
  Ref<runtime::Object> input = make<VxInput>(Dynamic(4));
  EXPECT_EQ(runtime::getField(input, "ID").asInt(), 4);
  // The ID accepts a string after holding a number, so its kind is not fixed by the constructor.
  runtime::setField(input, "ID", Dynamic("A"));
  runtime::setField(input, "current", Dynamic(2));
  // With last set to 2 as well, a single update is enough to settle the record to 1.
  runtime::setField(input, "last", Dynamic(2));
  EXPECT_EQ(runtime::getField(input, "ID").asString(), "A");
  EXPECT_TRUE(runtime::getField(input, "justPressed").asBool());
  EXPECT_TRUE(runtime::getField(input, "pressed").asBool());
  // The property is computed from current, so it can be read by name but a write throws.
  EXPECT_THROW(runtime::setField(input, "pressed", Dynamic(false)), runtime::Error);

  // The function read from the field stays bound to this record: calling it with no arguments
  // changes the record's own current.
  Ref<runtime::Function> update = runtime::getField(input, "update").asFunction();
  ASSERT_NE(update, nullptr);
  update->call({});
  EXPECT_EQ(runtime::getField(input, "current").asInt(), 1);
  // Current is 1 by now, which is pressed but no longer just pressed.
  EXPECT_FALSE(runtime::callMethod(input, "hasState", {Dynamic(2)}).asBool());
  EXPECT_TRUE(runtime::callMethod(input, "hasState", {Dynamic(1)}).asBool());
}

}  // namespace
