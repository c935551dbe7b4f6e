/*
 * Checks how SDL events become the backend's own events, first with hand-filled SDL structures and
 * then with virtual devices that SDL itself reports on. The key tests go through keyOf, which
 * tries the symbol before the scancode, and through translate, which appends what it accepts to a
 * list. The pad tests change a virtual device, then pump: SDL turns the change into events and the
 * shared SdlInput translates them. That object keeps the opened devices and their ids between
 * pumps, so a device has to be pumped once before it can be used.
 */
#include "platform/backend/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using platform::backend::BackendEvent;
using platform::backend::sdl::SdlInput;
using platform::events::KeyTable;
using Kind = BackendEvent::Kind;

TEST(SdlKeys, EveryMappedSymbolAndScancodeGivesTheTablesPair) {
  // Gathers the names reached by either table, for the check in the other direction at the end.
  std::set<std::string> reached;
  for (auto table : {SdlInput::keySymbols(), SdlInput::keyScancodes()}) {
    for (const auto& k : table) {
      const KeyTable::Key* entry = KeyTable::byName(k.name);
      ASSERT_NE(entry, nullptr) << k.name;
      // The two tables are told apart by where their data lies, which works because a second call
      // gives the same storage.
      bool isSymbol = table.data() == SdlInput::keySymbols().data();
      // The other argument is unknown, so just one of the two lookups can produce the answer.
      const KeyTable::Key* got = isSymbol ? SdlInput::keyOf(k.sdl, SDL_SCANCODE_UNKNOWN)
                                          : SdlInput::keyOf(SDLK_UNKNOWN, static_cast<SDL_Scancode>(k.sdl));
      // Compares pointers: keyOf gives the table's own entry, not an equal copy.
      EXPECT_EQ(got, entry) << k.name;
      reached.insert(k.name);
    }
  }
  // Every key of the table can be typed.
  for (const auto& key : KeyTable::keys()) EXPECT_TRUE(reached.count(key.name)) << key.name;
}

TEST(SdlKeys, SymbolsTranslateToTheDocumentedCodes) {
  struct Case {
    SDL_Keycode symbol;
    SDL_Scancode scancode;
    int32_t keyCode, charCode, location;
  } cases[] = {
      {SDLK_a, SDL_SCANCODE_Q, 65, 97, 0},          // the symbol wins over the scancode (AZERTY A)
      {SDLK_z, SDL_SCANCODE_Y, 90, 122, 0},
      {SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 191, 47, 3},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13, 13, 3},
      {SDLK_KP_7, SDL_SCANCODE_KP_7, 103, 55, 3},
      {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16, 0, 2},
      {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 17, 0, 1},
      {SDLK_RALT, SDL_SCANCODE_RALT, 18, 0, 2},
      {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 192, 96, 0},
      {SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, 301, 0, 0},
      {SDLK_F12, SDL_SCANCODE_F12, 123, 0, 0},
      // Symbols outside the table fall back to the US meaning of the key.
      {0xE9 /* é */, SDL_SCANCODE_2, 50, 50, 0},
      {SDLK_AMPERSAND, SDL_SCANCODE_1, 49, 49, 0},
      {SDLK_UNKNOWN, SDL_SCANCODE_APOSTROPHE, 222, 39, 0},
  };
  for (const auto& c : cases) {
    // When both arguments are known the symbol decides: SDLK_a on the Q key gives 65/97. With é on
    // the 2 key the symbol is not in the table and the scancode gives 50/50.
    const KeyTable::Key* k = SdlInput::keyOf(c.symbol, c.scancode);
    // The pointer is used just below, so a missing entry has to stop the test.
    ASSERT_NE(k, nullptr) << c.keyCode;
    EXPECT_EQ(k->keyCode, c.keyCode);
    EXPECT_EQ(k->charCode, c.charCode) << c.keyCode;
    EXPECT_EQ(k->location, c.location) << c.keyCode;
  }
  // Neither the symbol nor the key means anything in the table: no event.
  EXPECT_EQ(SdlInput::keyOf(SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP), nullptr);
  EXPECT_EQ(SdlInput::keyOf(SDLK_KP_EQUALS, SDL_SCANCODE_KP_EQUALS), nullptr);
}

// Builds a key event from zeroed memory, with the pressed or released state following from the
// type so that the two cannot disagree.
SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, SDL_Scancode sc, Uint16 mod, Uint8 repeat) {
  SDL_Event e{};
  e.type = type;
  e.key.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = sc;
  e.key.keysym.mod = mod;
  return e;
}

TEST(SdlKeys, KeyEventsCarryTheUnshiftedPairAndDropRepeats) {
  SdlInput input;
  std::vector<BackendEvent> out;
  input.translate(keyEvent(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT | KMOD_CAPS, 0), out);
  input.translate(keyEvent(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, 1), out);  // OS repeat
  input.translate(keyEvent(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A, 0, 0), out);
  input.translate(keyEvent(SDL_KEYDOWN, SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP, 0, 0), out);
  // A release that names no key any more still reaches the loop, which pairs it by scancode.
  input.translate(keyEvent(SDL_KEYUP, SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP, 0, 0), out);
  // Five events go in and three come out: the repeat and the press of a key outside the table give
  // nothing.
  ASSERT_EQ(out.size(), 3u);
  EXPECT_FALSE(out[2].down);
  // There is no key to name here, so the scancode is what lets the release be matched to a press.
  EXPECT_EQ(out[2].scancode, SDL_SCANCODE_VOLUMEUP);
  EXPECT_EQ(out[0].kind, Kind::Key);
  EXPECT_TRUE(out[0].down);
  EXPECT_EQ(out[0].charCode, 97);  // not 'A', whatever Shift and Caps Lock say
  EXPECT_EQ(out[0].keyCode, 65);
  // The modifiers are carried as flags beside the pair; they do not alter the character code.
  EXPECT_TRUE(out[0].shift);
  EXPECT_FALSE(out[0].ctrl);
  EXPECT_EQ(out[0].scancode, SDL_SCANCODE_A);
  EXPECT_FALSE(out[1].down);
  EXPECT_EQ(out[1].scancode, SDL_SCANCODE_A);
}

TEST(SdlPointer, PositionsAreScaledToStagePixelsAndOnlyTheLeftButtonCounts) {
  SdlInput input;
  // Different factors across and down, so that swapped axes would show: (10 * 2, 20 * 1.5) = (20,
  // 30).
  input.setPointerScale(2, 1.5);
  std::vector<BackendEvent> out;
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 10;
  e.motion.y = 20;
  input.translate(e, out);
  // The event is a union, so the motion values are cleared before the same memory serves as a
  // button event.
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_RIGHT;
  // Adds nothing to the list, which is why the left press is found at index 1 below.
  input.translate(e, out);
  e.button.button = SDL_BUTTON_LEFT;
  input.translate(e, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].pointer, BackendEvent::PointerAction::Move);
  EXPECT_EQ(out[0].x, 20);
  EXPECT_EQ(out[0].y, 30);
  EXPECT_EQ(out[1].pointer, BackendEvent::PointerAction::Down);
}

TEST(SdlPads, AxisValuesAreScaledAndClamped) {
  EXPECT_EQ(SdlInput::axisValue(32767, false), 1.0);
  // The divisor is 32767, so the lowest raw value comes to slightly less than -1 and is clamped to
  // it.
  EXPECT_EQ(SdlInput::axisValue(-32768, false), -1.0);
  EXPECT_EQ(SdlInput::axisValue(0, false), 0.0);
  EXPECT_EQ(SdlInput::axisValue(16384, false), 16384 / 32767.0);
  EXPECT_EQ(SdlInput::axisValue(32767, true), 1.0);
  // With the flag set the range is 0 to 1, and a value a little below rest counts as rest.
  EXPECT_EQ(SdlInput::axisValue(-5, true), 0.0);
}

// Real SDL devices: virtual joysticks and controllers, no hardware needed.
class SdlPadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // There is no window that could have the focus, and by default SDL holds back joystick events
    // from an application in the background.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // A machine without the subsystem skips the test and does not fail it; TearDown still runs.
    if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << "no controller subsystem: " << SDL_GetError();
  }
  void TearDown() override {
    // The devices are closed while SDL is still running, as their handles mean nothing after
    // SDL_Quit.
    input_.closeAll();
    SDL_Quit();
  }

  // Attaches a virtual device; answers its device index.
  int attach(SDL_JoystickType type, int axes, int buttons, int hats) {
    SDL_VirtualJoystickDesc desc{};
    // SDL checks this field and refuses a description whose version it does not know.
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = static_cast<Uint16>(type);
    desc.naxes = static_cast<Uint16>(axes);
    desc.nbuttons = static_cast<Uint16>(buttons);
    desc.nhats = static_cast<Uint16>(hats);
    desc.name = "test pad";
    int index = SDL_JoystickAttachVirtualEx(&desc);
    // Does not stop the test, since a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_GE(index, 0) << SDL_GetError();
    return index;
  }
  // Setting a virtual button or axis takes effect when SDL updates its devices, so both updates
  // come before the queue is read. The answer holds just the events of this round; translating an
  // added device also opens it.
  std::vector<BackendEvent> pump() {
    SDL_JoystickUpdate();
    SDL_GameControllerUpdate();
    std::vector<BackendEvent> out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) input_.translate(e, out);
    return out;
  }

  SdlInput input_;
};

TEST_F(SdlPadsTest, ControllersUseTheEngineLayoutAndReportTheDpadAsAHat) {
  attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  auto added = pump();
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].kind, Kind::PadAdded);
  EXPECT_EQ(added[0].device, 0);
  // SDL finds an instance only among opened joysticks, so a result here shows that the first pump
  // opened the device.
  SDL_Joystick* joy = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(0));
  ASSERT_NE(joy, nullptr);
  ASSERT_TRUE(SDL_IsGameController(0));

  SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_START, 1);
  auto start = pump();
  ASSERT_EQ(start.size(), 1u);  // the raw joystick event is ignored
  EXPECT_EQ(start[0].kind, Kind::PadButton);
  // The number is the engine's own: SDL counts START as 6.
  EXPECT_EQ(start[0].id, 8);
  EXPECT_TRUE(start[0].down);

  // A direction on the pad is reported twice, as a button and then as a hat position.
  SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
  auto left = pump();
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].kind, Kind::PadButton);
  EXPECT_EQ(left[0].id, 13);
  EXPECT_EQ(left[1].kind, Kind::PadHat);
  EXPECT_EQ(left[1].x, -1);
  EXPECT_EQ(left[1].y, 0);
  // Left is still held, so the hat combines both directions; down is positive.
  SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
  auto down = pump();
  ASSERT_EQ(down.size(), 2u);
  EXPECT_EQ(down[0].id, 12);
  EXPECT_EQ(down[1].x, -1);
  EXPECT_EQ(down[1].y, 1);

  SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_RIGHTX, -32768);
  auto axis = pump();
  ASSERT_EQ(axis.size(), 1u);
  EXPECT_EQ(axis[0].kind, Kind::PadAxes);
  // SDL numbers the right stick's horizontal axis 2, while the engine's layout has it at 3.
  EXPECT_EQ(axis[0].id, 3);
  EXPECT_EQ(axis[0].axes, (std::vector<double>{0, 0, 0, -1, 0, 0}));
  SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  auto trigger = pump();
  ASSERT_EQ(trigger.size(), 1u);
  EXPECT_EQ(trigger[0].id, 5);
  // An axis event carries the state of all six axes, so the stick moved before still reads -1
  // beside the trigger.
  EXPECT_EQ(trigger[0].axes, (std::vector<double>{0, 0, 0, -1, 0, 1}));
}

TEST_F(SdlPadsTest, OtherJoysticksReportButtonsByIndexAxesAndHatZero) {
  attach(SDL_JOYSTICK_TYPE_ARCADE_STICK, 3, 4, 2);
  // Opens the device; its events are not of interest here.
  pump();
  SDL_Joystick* joy = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(0));
  ASSERT_NE(joy, nullptr);
  // Without a controller mapping the raw joystick events are the ones that count, and the numbers
  // stay as the device has them.
  ASSERT_FALSE(SDL_IsGameController(0));
  SDL_JoystickSetVirtualButton(joy, 3, 1);
  SDL_JoystickSetVirtualAxis(joy, 2, -32768);
  // Up is negative, so this position is expected as (1, -1).
  SDL_JoystickSetVirtualHat(joy, 0, SDL_HAT_RIGHTUP);
  SDL_JoystickSetVirtualHat(joy, 1, SDL_HAT_DOWN);  // other hats are ignored
  auto out = pump();
  // Four changes give three events. They are told apart by kind below, so the test does not depend
  // on their order.
  ASSERT_EQ(out.size(), 3u);
  for (const auto& e : out) {
    EXPECT_EQ(e.device, 0);
    if (e.kind == Kind::PadButton) {
      EXPECT_EQ(e.id, 3);
    }
    if (e.kind == Kind::PadAxes) {
      EXPECT_EQ(e.id, 2);
      // As many entries as the device has axes, three here, and not the six of a controller.
      EXPECT_EQ(e.axes, (std::vector<double>{0, 0, -1}));
    }
    if (e.kind == Kind::PadHat) {
      EXPECT_EQ(e.x, 1);
      EXPECT_EQ(e.y, -1);
    }
  }
}

TEST_F(SdlPadsTest, DevicesGetTheLowestFreeIdAndKeepIt) {
  // Attached together and pumped once, so the ids are handed out within a single round.
  for (int i = 0; i < 3; ++i) attach(SDL_JOYSTICK_TYPE_ARCADE_STICK, 1, 1, 0);
  auto added = pump();
  ASSERT_EQ(added.size(), 3u);
  EXPECT_EQ(input_.deviceIds(), (std::vector<int32_t>{0, 1, 2}));
  // Unplug the second; its id is free for the next device, the others keep theirs.
  ASSERT_EQ(SDL_JoystickDetachVirtual(1), 0) << SDL_GetError();
  auto removed = pump();
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0].kind, Kind::PadRemoved);
  // The removal names the id that the device had, which by then no longer belongs to a connected
  // device.
  EXPECT_EQ(removed[0].device, 1);
  attach(SDL_JOYSTICK_TYPE_ARCADE_STICK, 1, 1, 0);
  auto again = pump();
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].kind, Kind::PadAdded);
  // The freed 1 is used again, not the next unused number 3.
  EXPECT_EQ(again[0].device, 1);
  // The neighbours still have 0 and 2, so state kept by device id is not mixed up when another pad
  // is unplugged.
  EXPECT_EQ(input_.deviceIds(), (std::vector<int32_t>{0, 1, 2}));
}

}  // namespace
