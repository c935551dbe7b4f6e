/*
 * Feeds made-up input to a headless stage and checks which events reach its listeners, and in what
 * order. Calls on the Harness queue changes; a frame call delivers them, dropping those that
 * change nothing. The Fixture turns each event into a short text line, so an expectation is simply
 * a list of lines since the last take. Later tests cover what the backend provides besides input:
 * window size and display state, random numbers, opened addresses and stored files.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Context.h"
#include "platform/Lib.h"
#include "platform/backend/headless/Harness.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/events/FocusEvent.h"
#include "platform/events/JoystickEvent.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/utils/Random.h"
#include "runtime/Number.h"

using platform::Lib;
using platform::Ref;
using platform::backend::headless::Harness;
using platform::backend::headless::HeadlessConfig;
using platform::display::StageDisplayState;
using platform::events::Event;
using platform::events::FocusEvent;
using platform::events::JoystickEvent;
using platform::events::KeyboardEvent;
using Lines = std::vector<std::string>;

namespace {

// Turns an event into one comparable line. A key gives char/key@location, as in "keyDown 97/65@0";
// a pad event gives its device, as in "buttonDown d2 #0"; an event of another kind gives its type
// alone, apart from a resize.
std::string describe(const Ref<Event>& e) {
  std::string s = e->type;
  if (auto k = std::dynamic_pointer_cast<KeyboardEvent>(e)) {
    s += " " + std::to_string(k->charCode) + "/" + std::to_string(k->keyCode) + "@" + std::to_string(k->keyLocation);
    if (k->shiftKey) s += "+shift";
  } else if (auto j = std::dynamic_pointer_cast<JoystickEvent>(e)) {
    s += " d" + std::to_string(j->device);
    if (e->type == JoystickEvent::BUTTON_DOWN || e->type == JoystickEvent::BUTTON_UP) s += " #" + std::to_string(j->id);
    // Hats and balls have no id in their line, only the two directions.
    if (e->type == JoystickEvent::HAT_DEDA || e->type == JoystickEvent::BALL_DEDA)
      s += " " + runtime::formatFloat(j->x) + "," + runtime::formatFloat(j->y);
    if (e->type == JoystickEvent::AXIS_DEDA) {
      s += " #" + std::to_string(j->id) + "=" + runtime::formatFloat(j->x) + " [";
      // The array may be null, which prints as empty brackets.
      for (size_t i = 0; j->axis && i < j->axis->size(); ++i) s += (i ? "," : "") + runtime::formatFloat((*j->axis)[i]);
      s += "]";
    }
  } else if (e->type == Event::RESIZE) {
    // The size is read from the stage when the listener runs, so the line also shows that the
    // stage had its new size before the event went out.
    s += " " + std::to_string(Lib::stage()->get_stageWidth()) + "x" + std::to_string(Lib::stage()->get_stageHeight());
  }
  return s;
}

// Makes the stage and records every stage event of the given types.
struct Fixture {
  Lines log;
  // The listeners keep this object's address, so a Fixture must not be copied or moved and must
  // outlive the frames that are run. The tests make the Harness first, then the Fixture, which is
  // therefore destroyed first.
  explicit Fixture(std::vector<const char*> types) {
    Lib::create(nullptr, 640, 480, 30, 0, 0, "test");
    for (const char* t : types)
      Lib::stage()->addEventListener(t, [this](const Ref<Event>& e) { log.push_back(describe(e)); });
  }
  // Empties the log by swapping, so each expectation sees only the events since the one before.
  Lines take() {
    Lines out;
    out.swap(log);
    return out;
  }
};

// For the tests that check the order between different kinds of event; the others listen to a few
// types.
const std::vector<const char*> kInput = {
    FocusEvent::FOCUS_IN,      FocusEvent::FOCUS_OUT,       KeyboardEvent::KEY_DOWN,   KeyboardEvent::KEY_UP,
    JoystickEvent::AXIS_DEDA,  JoystickEvent::BALL_DEDA,    JoystickEvent::BUTTON_DOWN, JoystickEvent::BUTTON_UP,
    JoystickEvent::HAT_DEDA,   JoystickEvent::DEVICE_ADDED, JoystickEvent::DEVICE_REMOVED, Event::RESIZE,
};

}  // namespace

TEST(Harness, FirstFrameFocusesBeforeAnythingElseAndDuplicatesAreDropped) {
  Harness harness;
  harness.padAdded(0);  // present at start: arrives in the first frame, after the focus
  Fixture f(kInput);
  // The stage starts focused by default, so this repeats the known state and adds no second
  // focusIn.
  harness.focus(true);
  harness.frame(0);
  EXPECT_EQ(f.take(), (Lines{"focusIn", "deviceAdded d0"}));
  // Four calls, two real changes: each repeated state is dropped.
  harness.focus(false);
  harness.focus(false);
  harness.focus(true);
  harness.focus(true);
  harness.frame(33);
  EXPECT_EQ(f.take(), (Lines{"focusOut", "focusIn"}));
}

TEST(Harness, WithoutStartFocusTheFirstLossIsNoChange) {
  HeadlessConfig config;
  config.startFocused = false;
  Harness harness(config);
  Fixture f(kInput);
  // The stage already counts as unfocused, so the first frame delivers nothing at all and the
  // later gain is the only line.
  harness.focus(false);
  harness.frame(0);
  harness.focus(true);
  harness.frame(33);
  EXPECT_EQ(f.take(), (Lines{"focusIn"}));
}

TEST(Harness, KeysCarryTheirTableCodesAndStayBalanced) {
  Harness harness;
  Fixture f({KeyboardEvent::KEY_DOWN, KeyboardEvent::KEY_UP});
  harness.keyDown(65);
  harness.keyDown(65);  // a repeat: dropped
  harness.keyDown(96);  // keypad 0
  // Shift counts as held in its own press, hence "+shift", and no longer in its release.
  harness.keyDown(16);  // left shift
  harness.keyUp(16);
  harness.keyUp(65);
  harness.keyUp(65);   // never down again: dropped
  harness.keyUp(37);   // never down: dropped
  harness.keyDown(124);  // not in the table: no event
  harness.keyEvent(true, 0, 73);  // a raw pair passes as it is
  harness.keyEvent(false, 0, 73);
  harness.frame(0);
  // Eleven calls leave seven lines: the repeat, the two unmatched releases and the unknown key are
  // gone. Key 96 stays down, as nothing released it.
  EXPECT_EQ(f.take(), (Lines{"keyDown 97/65@0", "keyDown 48/96@3", "keyDown 0/16@1+shift", "keyUp 0/16@1",
                             "keyUp 97/65@0", "keyDown 0/73@0", "keyUp 0/73@0"}));
}

TEST(Harness, FocusLossReleasesHeldKeysAndPadsFirstAndFocusGainReReportsPads) {
  Harness harness;
  Fixture f(kInput);
  harness.padAdded(0);
  harness.padAdded(1);
  harness.keyDown(68);
  harness.keyDown(39);
  harness.padButton(0, 3, true);
  harness.padButton(0, 1, true);
  harness.padHat(0, -1, 0);
  harness.padAxes(1, {0.5, 0, 0, 0, 0, 0}, 0);
  harness.frame(0);
  // Throws away the events of the set-up; what matters below is the state they left held.
  f.take();

  harness.focus(false);
  harness.padButton(0, 1, false);  // released while in the background: only recorded
  harness.padButton(1, 0, true);   // pressed while in the background
  harness.frame(33);
  // Focus goes last, so listeners see everything let go first. Keys are released in the order they
  // were pressed, 68 before 39, but buttons by number, 1 before 3. Pad 1 gives only its axis: its
  // button went down after the loss.
  EXPECT_EQ(f.take(), (Lines{"keyUp 100/68@0", "keyUp 0/39@0", "buttonUp d0 #1", "buttonUp d0 #3", "hatDeda d0 0,0",
                             "axisDeda d1 #0=0 [0,0,0,0,0,0]", "focusOut"}));

  harness.focus(true);
  harness.frame(33);
  // The report shows the pads as they are now: button 1 of pad 0 was let go meanwhile and is
  // missing, button 0 of pad 1 was pressed meanwhile and appears. The hat and axis return to their
  // remembered values.
  EXPECT_EQ(f.take(), (Lines{"focusIn", "buttonDown d0 #3", "hatDeda d0 -1,0", "buttonDown d1 #0",
                             "axisDeda d1 #0=0.5 [0.5,0,0,0,0,0]"}));
  // Keys are not re-reported; a key still held shows when it is next pressed.
  harness.keyDown(68);
  harness.frame(33);
  EXPECT_EQ(f.take(), (Lines{"keyDown 100/68@0"}));
}

TEST(Harness, PadEventsCarryTheirDeviceAndUnknownOrNegativeIdsAreDropped) {
  Harness harness;
  Fixture f(kInput);
  harness.padAdded(-1);
  harness.padButton(-1, 0, true);
  harness.padButton(2, 0, true);  // never added
  harness.padAdded(2);
  harness.padAdded(2);  // already there
  harness.padButton(2, 0, true);
  harness.padButton(2, 0, true);  // already down
  // The last argument names the axis that moved. The event carries that axis's value, here -1 at
  // index 1, along with the whole array.
  harness.padAxes(2, {0.25, -1}, 1);
  harness.padHat(2, 1, -1);
  harness.padBall(2, 3, -4);
  harness.padButton(2, 0, false);
  harness.padRemoved(2);
  harness.padRemoved(2);
  harness.padButton(2, 0, true);  // gone
  harness.frame(0);
  // Each accepted call has one line, in call order after the focus. Presses before the pad was
  // added and after it was removed leave no trace.
  EXPECT_EQ(f.take(), (Lines{"focusIn", "deviceAdded d2", "buttonDown d2 #0", "axisDeda d2 #1=-1 [0.25,-1]",
                             "hatDeda d2 1,-1", "ballDeda d2 3,-4", "buttonUp d2 #0", "deviceRemoved d2"}));
}

TEST(Harness, AxisArraysAreFreshPerEvent) {
  Harness harness;
  Lib::create(nullptr, 640, 480, 30, 0, 0, "test");
  std::vector<Ref<std::vector<double>>> arrays;
  Lib::stage()->addEventListener(JoystickEvent::AXIS_DEDA, [&](const Ref<Event>& e) {
    // Keeps the array beyond the event, as a listener may do.
    arrays.push_back(std::static_pointer_cast<JoystickEvent>(e)->axis);
  });
  harness.padAdded(0);
  harness.padAxes(0, {0.1, 0.2}, 0);
  harness.padAxes(0, {0.3, 0.2}, 0);
  harness.frame(0);
  ASSERT_EQ(arrays.size(), 2u);
  EXPECT_NE(arrays[0], arrays[1]);
  // Were the array reused, the first one would now read 0.3 as well.
  EXPECT_EQ(*arrays[0], (std::vector<double>{0.1, 0.2}));
}

TEST(Harness, ResizeAndDisplayStateChanges) {
  HeadlessConfig config;
  // The size the stage takes in desktop full screen.
  config.displaySize = platform::backend::Size{1920, 1080};
  Harness harness(config);
  Fixture f({Event::RESIZE});
  auto stage = Lib::stage();

  harness.resize(0, -5);  // a minimised window: the stage keeps its size
  // The two calls share a frame and give one event, with the size that was valid.
  harness.resize(1, 1);   // the smallest real size
  harness.frame(0);
  EXPECT_EQ(f.take(), (Lines{"resize 1x1"}));
  harness.resize(800, 600);
  harness.frame(33);
  EXPECT_EQ(f.take(), (Lines{"resize 800x600"}));

  stage->set_displayState(StageDisplayState::FULL_SCREEN);
  EXPECT_EQ(stage->get_displayState(), StageDisplayState::FULL_SCREEN);  // recorded at once
  EXPECT_EQ(stage->get_stageWidth(), 800);                               // the size comes with the next frame
  harness.frame(33);
  EXPECT_EQ(f.take(), (Lines{"resize 1920x1080"}));
  // Moving between the two full-screen states changes no size, so no resize comes, yet the new
  // state is recorded.
  stage->set_displayState(StageDisplayState::FULL_SCREEN_INTERACTIVE);  // still desktop full screen
  harness.frame(33);
  EXPECT_EQ(f.take(), Lines{});
  EXPECT_EQ(stage->get_displayState(), StageDisplayState::FULL_SCREEN_INTERACTIVE);
  // The windowed size returns without a resize call: 800 x 600 was remembered through full screen.
  stage->set_displayState(StageDisplayState::NORMAL);
  harness.frame(33);
  EXPECT_EQ(f.take(), (Lines{"resize 800x600"}));
  EXPECT_EQ(stage->get_displayState(), StageDisplayState::NORMAL);
}

TEST(Harness, TheWindowLeavingFullScreenByItselfIsFollowed) {
  Harness harness;
  Fixture f({Event::RESIZE});
  auto stage = Lib::stage();
  stage->set_displayState(StageDisplayState::FULL_SCREEN);
  harness.frame(0);
  // The user leaves full screen through the window manager: a size change in the normal state.
  harness.backend().setDisplayState(StageDisplayState::NORMAL);
  harness.resize(700, 500);
  harness.frame(33);
  EXPECT_EQ(stage->get_displayState(), StageDisplayState::NORMAL);
  // The log was not emptied in between, so this single line also shows that entering full screen
  // raised no resize here, where no display size is configured.
  EXPECT_EQ(f.take(), (Lines{"resize 700x500"}));
}

TEST(Harness, RandomValuesComePushedFirstThenFromTheSeed) {
  HeadlessConfig config;
  config.randomSeed = 7;
  double first, second;
  {
    // The inner scope ends this harness before the second one starts; both use seed 7 and should
    // give the same values.
    Harness harness(config);
    first = platform::utils::Random::next01();
    second = platform::utils::Random::next01();
  }
  Harness harness(config);
  harness.pushRandom(0.25);
  platform::utils::Random::seed(99);  // the default generator is not the backend's
  EXPECT_EQ(platform::utils::Random::next01(), 0.25);
  // The pushed value did not use up a step of the seeded series, which still starts at its first
  // value.
  EXPECT_EQ(platform::utils::Random::next01(), first);
  EXPECT_EQ(platform::utils::Random::next01(), second);
  uint64_t x = 7;
  // Ties the seeded series to splitmix01 started from the seed itself, so a change of generator
  // shows up here.
  EXPECT_EQ(first, platform::utils::Random::splitmix01(x));
}

TEST(Harness, UrlsAreRecordedAndStorageIsInMemory) {
  Harness harness;
  // Goes through the context and not the harness, which shows that the harness installed its
  // backend there.
  platform::Context::backend().openURL("https://example.org/");
  EXPECT_EQ(harness.openedUrls(), (std::vector<std::string>{"https://example.org/"}));
  // A file that was never stored is an empty optional, distinct from a stored file without bytes.
  EXPECT_FALSE(harness.storedFile("a.slot").has_value());
  harness.putStoredFile("a.slot", {1, 2, 3});
  EXPECT_EQ(harness.storedFile("a.slot"), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(harness.storedFileNames(), (std::vector<std::string>{"a.slot"}));
}
