#pragma once
// The keys the platform reports (internal), shared by both backends.
//
// Each physical key the platform knows has a key code (the engine's key-table
// code), the unshifted ASCII character it sends as char code (0 for keys
// without one) and a location (KeyboardEvent::STANDARD, LEFT, RIGHT, NUM_PAD).
// Backends map their own key identities onto these entries by name; a key
// that maps to no entry sends no event.

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::events {

class KeyTable {
 public:
  struct Key {
    const char* name;  // "A", "0", "KP_0", "LSHIFT", "F12", ...
    int32_t keyCode;
    int32_t charCode;
    int32_t location;
  };

  // Every key, in a fixed order.
  static std::span<const Key> keys();
  // The key of that name, or null.
  static const Key* byName(std::string_view name);
  // The key with that code; where two share it, the main-keyboard or left one. Null when none.
  static const Key* byKeyCode(int32_t keyCode);
  // The char code and location of byKeyCode(keyCode); 0 for unknown codes.
  static int32_t charCodeOf(int32_t keyCode);
  static int32_t locationOf(int32_t keyCode);
  // Every distinct (charCode, keyCode) pair the platform can send.
  static std::vector<std::pair<int32_t, int32_t>> pairs();
};

}  // namespace platform::events
