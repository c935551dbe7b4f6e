/*
 * Tracks the state of each key and answers queries by name or code. init() fills two tables, name
 * to code and code to VxKey, and then listens to the stage. An event passes through
 * resolveKeyCode() to correct its code and keyAt() to find the key, which is then pressed or
 * released; update() steps the keys. Queries read the same VxKey objects, as do record() and
 * playback(). destroy() drops both tables, and the methods treat a null table as a keyboard
 * without keys.
 */
#include "vorn/input/keyboard/VxKeyboard.h"

#include <algorithm>
#include <string_view>

#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "runtime/Reflect.h"
#include "vorn/input/VxInputState.h"
#include "vorn/input/keyboard/VxKey.h"
#include "vorn/input/keyboard/VxKeyList.h"
#include "vorn/system/replay/CodeValuePair.h"

namespace vorn::input::keyboard {

using platform::events::Event;
using platform::events::KeyboardEvent;
using platform::events::Listener;
using runtime::make;
using runtime::Ref;

namespace {

// Serves two tables: a key's name with its code, and a native code pair with the corrected code.
struct NamedCode {
  const char* name;
  int32_t code;
};

// The order of addition matters where two names share a code: SLASH and
// NUMPADSLASH share 191, and the key kept there is the one added last.
constexpr NamedCode kNamedKeys[] = {
    {"PAGEUP", 33},         {"PAGEDOWN", 34},      {"HOME", 36},           {"END", 35},
    {"INSERT", 45},         {"ESCAPE", 27},        {"MINUS", 189},         {"PLUS", 187},
    {"DELETE", 46},         {"BACKSPACE", 8},      {"LBRACKET", 219},      {"RBRACKET", 221},
    {"BACKSLASH", 220},     {"CAPSLOCK", 20},      {"SEMICOLON", 186},     {"QUOTE", 222},
    {"ENTER", 13},          {"SHIFT", 16},         {"COMMA", 188},         {"PERIOD", 190},
    {"SLASH", 191},         {"NUMPADSLASH", 191},  {"GRAVEACCENT", 192},   {"CONTROL", 17},
    {"ALT", 18},            {"SPACE", 32},         {"UP", 38},             {"DOWN", 40},
    {"LEFT", 37},           {"RIGHT", 39},         {"TAB", 9},             {"PRINTSCREEN", 301},
    {"NUMPADMULTIPLY", 106}, {"NUMPADMINUS", 109}, {"NUMPADPLUS", 107},    {"NUMPADPERIOD", 110},
};

// The index is the digit, so the same names serve the top row from 48 and, prefixed with NUMPAD,
// the numeric pad from 96.
constexpr const char* kDigitNames[] = {"ZERO", "ONE", "TWO", "THREE", "FOUR",
                                       "FIVE", "SIX", "SEVEN", "EIGHT", "NINE"};

// Native (charCode "_" keyCode) pairs whose key code differs from the table's.
constexpr NamedCode kCorrections[] = {
    {"0_64", 45},    {"0_65", 35},    {"0_67", 34},    {"0_69", -1},    {"0_73", 33},    {"0_266", 46},
    {"123_222", 219}, {"125_187", 221}, {"126_233", 192}, {"0_80", 112},  {"0_81", 113},   {"0_82", 114},
    {"0_83", 115},   {"0_84", 116},   {"0_85", 117},   {"0_86", 118},   {"0_87", 119},   {"0_88", 120},
    {"0_89", 121},   {"0_90", 122},   {"48_224", 48},  {"49_38", 49},   {"50_233", 50},  {"51_34", 51},
    {"52_222", 52},  {"53_40", 53},   {"54_189", 54},  {"55_232", 55},  {"56_95", 56},   {"57_231", 57},
    {"48_64", 96},   {"49_65", 97},   {"50_66", 98},   {"51_67", 99},   {"52_68", 100},  {"53_69", 101},
    {"54_70", 102},  {"55_71", 103},  {"56_72", 104},  {"57_73", 105},  {"43_75", 107},  {"45_77", 109},
    {"47_79", 191},  {"46_78", 110},  {"42_74", 106},
};

// A key in its first moment of being pressed also counts as down.
bool isDown(int32_t state) { return state == VxInputState::PRESSED || state == VxInputState::JUST_PRESSED; }

}  // namespace

void VxKeyboard::init() {
  enabled = true;
  // Both tables must exist before the first addKey(), which returns without adding when either is
  // null.
  _keyLookup = std::make_shared<KeyMap>();
  _keyList = std::make_shared<KeyArray>();

  // The letter's character value is its key code: 'A' is 65.
  for (char letter = 'A'; letter <= 'Z'; ++letter) addKey(std::string(1, letter), letter);
  for (int32_t i = 0; i < 10; ++i) addKey(kDigitNames[i], 48 + i);
  for (int32_t i = 0; i < 10; ++i) addKey(std::string("NUMPAD") + kDigitNames[i], 96 + i);
  for (std::size_t i = 0; i < 5; ++i) addKey(kNamedKeys[i].name, kNamedKeys[i].code);
  // F1 gets 112 and F12 gets 123.
  for (int32_t n = 1; n <= 12; ++n) addKey(std::string("F").append(std::to_string(n)), n + 111);
  for (std::size_t i = 5; i < std::size(kNamedKeys); ++i) addKey(kNamedKeys[i].name, kNamedKeys[i].code);

  _nativeCorrection = std::make_shared<KeyMap>();
  for (const NamedCode& c : kCorrections) (*_nativeCorrection)[c.name] = c.code;

  // Without a stage no key events arrive, but updateKeyStates() and playback() still work.
  if (Ref<platform::display::Stage> stage = platform::Lib::stage()) {
    stage->addEventListener(KeyboardEvent::KEY_DOWN, Listener::bind(this, &VxKeyboard::onKeyDown));
    stage->addEventListener(KeyboardEvent::KEY_UP, Listener::bind(this, &VxKeyboard::onKeyUp));
  }

  pressed = make<VxKeyList>(VxInputState::PRESSED);
  justPressed = make<VxKeyList>(VxInputState::JUST_PRESSED);
  justReleased = make<VxKeyList>(VxInputState::JUST_RELEASED);
}

// Null when the keyboard is destroyed, the code is out of range, or no key has that code. The list
// keeps ownership, so do not hold the pointer across addKey() or destroy().
VxKey* VxKeyboard::keyAt(int32_t keyCode) const {
  if (!_keyList || keyCode < 0 || static_cast<std::size_t>(keyCode) >= _keyList->size()) return nullptr;
  return (*_keyList)[static_cast<std::size_t>(keyCode)].get();
}

bool VxKeyboard::anyPressed(const KeyNames& keyArray) { return checkKeyArrayState(keyArray, VxInputState::PRESSED); }
bool VxKeyboard::anyJustPressed(const KeyNames& keyArray) {
  return checkKeyArrayState(keyArray, VxInputState::JUST_PRESSED);
}
bool VxKeyboard::anyJustReleased(const KeyNames& keyArray) {
  return checkKeyArrayState(keyArray, VxInputState::JUST_RELEASED);
}

// Scans upward by key code, so with A (65) and ONE (49) both matching the result is "ONE". An
// empty string means that no key matches.
std::string VxKeyboard::firstWith(int32_t lowest, int32_t highest) const {
  if (!_keyList) return "";
  for (std::size_t i = 0; i < _keyList->size(); ++i) {
    const Ref<VxKey>& key = (*_keyList)[i];
    if (key && key->current >= lowest && key->current <= highest) return key->ID.asString();
  }
  return "";
}

// Relies on PRESSED being numbered below JUST_PRESSED with no other state in between.
std::string VxKeyboard::firstPressed() { return firstWith(VxInputState::PRESSED, VxInputState::JUST_PRESSED); }
std::string VxKeyboard::firstJustPressed() {
  return firstWith(VxInputState::JUST_PRESSED, VxInputState::JUST_PRESSED);
}
std::string VxKeyboard::firstJustReleased() {
  return firstWith(VxInputState::JUST_RELEASED, VxInputState::JUST_RELEASED);
}

bool VxKeyboard::checkStatus(int32_t keyCode, int32_t status) {
  VxKey* key = keyAt(keyCode);
  return key && key->hasState(status);
}

// An unknown name gives 0. init() puts no key at 0, so a lookup with that code finds nothing.
int32_t VxKeyboard::getKeyCode(const std::string& keyName) {
  if (!_keyLookup) return 0;
  auto found = _keyLookup->find(keyName);
  return found == _keyLookup->end() ? 0 : found->second;
}

// The array is new, but its entries are the live keys, whose states go on changing. They come in
// ascending code order.
VxKeyboard::KeyArray VxKeyboard::getIsDown() {
  KeyArray down;
  if (!_keyList) return down;
  for (std::size_t i = 0; i < _keyList->size(); ++i) {
    const Ref<VxKey>& key = (*_keyList)[i];
    if (key && isDown(key->current)) down.push_back(key);
  }
  return down;
}

void VxKeyboard::destroy() {
  _keyList = nullptr;
  _keyLookup = nullptr;
}

// Each key goes through release(), just as it would on a key-up event.
void VxKeyboard::reset() {
  if (!_keyList) return;
  for (std::size_t i = 0; i < _keyList->size(); ++i)
    if (const Ref<VxKey>& key = (*_keyList)[i]) key->release();
}

void VxKeyboard::addKey(const std::string& keyName, int32_t keyCode) {
  if (!_keyLookup || !_keyList) return;
  (*_keyLookup)[keyName] = keyCode;
  // A negative code is kept for lookup by name but gets no key object.
  if (keyCode < 0) return;
  auto at = static_cast<std::size_t>(keyCode);
  // Grows the list to fit, leaving null holes between keys: adding code 301 makes it 302 long.
  // This is why loops over the list test each entry.
  if (at >= _keyList->size()) _keyList->resize(at + 1);
  (*_keyList)[at] = make<VxKey>(keyName);
}

void VxKeyboard::update() {
  if (!_keyList) return;
  for (std::size_t i = 0; i < _keyList->size(); ++i)
    if (const Ref<VxKey>& key = (*_keyList)[i]) key->update();
}

// True at the first match, false for an empty list. "ANY" has no special meaning here, unlike in
// inKeyArray().
bool VxKeyboard::checkKeyArrayState(const KeyNames& keyArray, int32_t state) {
  for (std::size_t i = 0; i < keyArray.size(); ++i) {
    VxKey* key = keyAt(getKeyCode(keyArray[i]));
    if (key && key->hasState(state)) return true;
  }
  return false;
}

void VxKeyboard::onKeyUp(const Ref<Event>& event) { onKey(event, false); }
void VxKeyboard::onKeyDown(const Ref<Event>& event) { onKey(event, true); }

void VxKeyboard::onKey(const Ref<Event>& event, bool down) {
  // Destroyed: the stage listeners stay registered but have nothing to change.
  if (!_keyList) return;
  auto* e = dynamic_cast<KeyboardEvent*>(event.get());
  if (!e) return;
  int32_t code = resolveKeyCode(*e);
  // Called before the enabled test, so this hook also sees events that arrive while the keyboard
  // is disabled.
  handlePreventDefault(code, *e);
  // Disabled, the keyboard drops key-up events as well as key-down events.
  if (!enabled) return;
  if (VxKey* key = keyAt(code)) {
    if (down)
      key->press();
    else
      key->release();
  }
}

void VxKeyboard::handlePreventDefault(int32_t, const KeyboardEvent&) {
  // No browser default to prevent on this platform.
}

// "ANY" matches whatever the code is. Otherwise names are compared by code, so SLASH and
// NUMPADSLASH both match 191.
bool VxKeyboard::inKeyArray(const KeyNames& keyArray, int32_t keyCode) {
  for (std::size_t i = 0; i < keyArray.size(); ++i) {
    const std::string& name = keyArray[i];
    if (name == "ANY") return true;
    if (_keyLookup) {
      auto found = _keyLookup->find(name);
      if (found != _keyLookup->end() && found->second == keyCode) return true;
    }
  }
  return false;
}

int32_t VxKeyboard::resolveKeyCode(const KeyboardEvent& event) {
  if (_nativeCorrection) {
    // With charCode 48 and keyCode 64 the lookup text is "48_64", which gives 96, NUMPADZERO. The
    // pair "0_69" gives -1, which keyAt() rejects, so that event changes no key. Pairs not listed
    // keep their own key code.
    auto found = _nativeCorrection->find(std::to_string(event.charCode) + "_" + std::to_string(event.keyCode));
    if (found != _nativeCorrection->end()) return found->second;
  }
  return event.keyCode;
}

// Takes the code as final: unlike onKey(), it applies no correction and does not test enabled.
void VxKeyboard::updateKeyStates(int32_t keyCode, bool down) {
  if (VxKey* key = keyAt(keyCode)) {
    if (down)
      key->press();
    else
      key->release();
  }
}

void VxKeyboard::onFocus() {}

// A key let go while the window is unfocused may send no key-up here, so it would otherwise stay
// down.
void VxKeyboard::onFocusLost() { reset(); }

// Returns null, not an empty list, when no key is down. Codes from TOTAL up, such as PRINTSCREEN,
// are not recorded.
Ref<VxKeyboard::PairList> VxKeyboard::record() {
  Ref<PairList> data;
  for (int32_t code = 0; code < TOTAL; ++code) {
    VxKey* key = keyAt(code);
    if (!key || !isDown(key->current)) continue;
    if (!data) data = std::make_shared<PairList>();
    data->push_back(make<system::replay::CodeValuePair>(code, key->current));
  }
  return data;
}

void VxKeyboard::playback(const Ref<PairList>& record) {
  if (!record) return;
  for (std::size_t i = 0; i < record->size(); ++i) {
    const Ref<system::replay::CodeValuePair>& pair = (*record)[i];
    // A replay text may hold any number: only codes 0 to 255 that name a key apply.
    if (!pair || pair->code < 0 || pair->code >= TOTAL) continue;
    // The state is written directly, without press() or release(), so a recorded JUST_PRESSED
    // comes back exactly. Keys not in the record are left as they are.
    if (VxKey* key = keyAt(pair->code)) key->current = pair->value;
  }
}

}  // namespace vorn::input::keyboard
