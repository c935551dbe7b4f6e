/*
 * Holds the key list as a constant table and answers lookups by scanning it from the top. byName
 * finds one exact entry, while byKeyCode settles codes that several entries share, and charCodeOf
 * and locationOf build on its choice. Returned pointers and spans refer to the static table, so
 * they stay valid and the caller must not free them.
 */
#include "platform/events/KeyTable.h"

#include <algorithm>

namespace platform::events {

namespace {

// Constant-initialised: no dynamic initialiser at namespace scope.
constexpr KeyTable::Key kKeys[] = {
    {"A", 65, 97, 0},
    {"B", 66, 98, 0},
    {"C", 67, 99, 0},
    {"D", 68, 100, 0},
    {"E", 69, 101, 0},
    {"F", 70, 102, 0},
    {"G", 71, 103, 0},
    {"H", 72, 104, 0},
    {"I", 73, 105, 0},
    {"J", 74, 106, 0},
    {"K", 75, 107, 0},
    {"L", 76, 108, 0},
    {"M", 77, 109, 0},
    {"N", 78, 110, 0},
    {"O", 79, 111, 0},
    {"P", 80, 112, 0},
    {"Q", 81, 113, 0},
    {"R", 82, 114, 0},
    {"S", 83, 115, 0},
    {"T", 84, 116, 0},
    {"U", 85, 117, 0},
    {"V", 86, 118, 0},
    {"W", 87, 119, 0},
    {"X", 88, 120, 0},
    {"Y", 89, 121, 0},
    {"Z", 90, 122, 0},
    {"0", 48, 48, 0},
    {"1", 49, 49, 0},
    {"2", 50, 50, 0},
    {"3", 51, 51, 0},
    {"4", 52, 52, 0},
    {"5", 53, 53, 0},
    {"6", 54, 54, 0},
    {"7", 55, 55, 0},
    {"8", 56, 56, 0},
    {"9", 57, 57, 0},
    {"KP_0", 96, 48, 3},
    {"KP_1", 97, 49, 3},
    {"KP_2", 98, 50, 3},
    {"KP_3", 99, 51, 3},
    {"KP_4", 100, 52, 3},
    {"KP_5", 101, 53, 3},
    {"KP_6", 102, 54, 3},
    {"KP_7", 103, 55, 3},
    {"KP_8", 104, 56, 3},
    {"KP_9", 105, 57, 3},
    {"KP_MULTIPLY", 106, 42, 3},
    {"KP_PLUS", 107, 43, 3},
    {"KP_MINUS", 109, 45, 3},
    {"KP_PERIOD", 110, 46, 3},
    {"KP_DIVIDE", 191, 47, 3},
    {"ENTER", 13, 13, 0},
    {"KP_ENTER", 13, 13, 3},
    {"ESCAPE", 27, 27, 0},
    {"BACKSPACE", 8, 8, 0},
    {"TAB", 9, 9, 0},
    {"SPACE", 32, 32, 0},
    {"MINUS", 189, 45, 0},
    {"EQUALS", 187, 61, 0},
    {"LEFTBRACKET", 219, 91, 0},
    {"RIGHTBRACKET", 221, 93, 0},
    {"BACKSLASH", 220, 92, 0},
    {"SEMICOLON", 186, 59, 0},
    {"QUOTE", 222, 39, 0},
    {"COMMA", 188, 44, 0},
    {"PERIOD", 190, 46, 0},
    {"SLASH", 191, 47, 0},
    {"BACKQUOTE", 192, 96, 0},
    {"PAGEUP", 33, 0, 0},
    {"PAGEDOWN", 34, 0, 0},
    {"END", 35, 0, 0},
    {"HOME", 36, 0, 0},
    {"INSERT", 45, 0, 0},
    {"DELETE", 46, 0, 0},
    {"F1", 112, 0, 0},
    {"F2", 113, 0, 0},
    {"F3", 114, 0, 0},
    {"F4", 115, 0, 0},
    {"F5", 116, 0, 0},
    {"F6", 117, 0, 0},
    {"F7", 118, 0, 0},
    {"F8", 119, 0, 0},
    {"F9", 120, 0, 0},
    {"F10", 121, 0, 0},
    {"F11", 122, 0, 0},
    {"F12", 123, 0, 0},
    {"CAPSLOCK", 20, 0, 0},
    {"LSHIFT", 16, 0, 1},
    {"RSHIFT", 16, 0, 2},
    {"LCTRL", 17, 0, 1},
    {"RCTRL", 17, 0, 2},
    {"LALT", 18, 0, 1},
    {"RALT", 18, 0, 2},
    {"UP", 38, 0, 0},
    {"DOWN", 40, 0, 0},
    {"LEFT", 37, 0, 0},
    {"RIGHT", 39, 0, 0},
    {"PRINTSCREEN", 301, 0, 0},
};

}  // namespace

std::span<const KeyTable::Key> KeyTable::keys() { return kKeys; }

// The match is exact and case-sensitive: "A" finds an entry, "a" gives null.
const KeyTable::Key* KeyTable::byName(std::string_view name) {
  for (const Key& k : kKeys)
    if (name == k.name) return &k;
  return nullptr;
}

// Table order alone can't settle a shared code: for 191, KP_DIVIDE (location 3) comes first and is
// only remembered, then SLASH (location 0) is returned. For 96 no entry has location 0 or 1, so
// the scan runs to the end and gives KP_0.
const KeyTable::Key* KeyTable::byKeyCode(int32_t keyCode) {
  // A code shared by two keys means the main-keyboard or left one (location 0 or 1).
  const Key* found = nullptr;
  for (const Key& k : kKeys) {
    if (k.keyCode != keyCode) continue;
    if (k.location <= 1) return &k;
    // Keeps the first right or keypad entry as the fallback.
    if (!found) found = &k;
  }
  return found;
}

// 0 is ambiguous: an unknown code gives it, and so does a known key without a character, such as
// 112 (F1).
int32_t KeyTable::charCodeOf(int32_t keyCode) {
  const Key* k = byKeyCode(keyCode);
  return k ? k->charCode : 0;
}

// A code can't tell twin keys apart: 13 gives 0 even for KP_ENTER, and 16 gives 1 even for RSHIFT.
// Code that needs the real side must take the location from the entry itself.
int32_t KeyTable::locationOf(int32_t keyCode) {
  const Key* k = byKeyCode(keyCode);
  return k ? k->location : 0;
}

std::vector<std::pair<int32_t, int32_t>> KeyTable::pairs() {
  std::vector<std::pair<int32_t, int32_t>> out;
  for (const Key& k : kKeys) {
    std::pair<int32_t, int32_t> p{k.charCode, k.keyCode};
    // Twin keys collapse here: ENTER and KP_ENTER both yield (13, 13), LSHIFT and RSHIFT both (0,
    // 16). The first occurrence fixes the order.
    if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
  }
  return out;
}

}  // namespace platform::events
