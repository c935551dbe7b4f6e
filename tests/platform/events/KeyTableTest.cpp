/*
 * Checks the key table in two ways. The first test compares each (charCode, keyCode) pair the
 * table can produce with the engine's list of rewritten pairs and expects no overlap. The second
 * looks up sample keys by name, then checks which key is chosen when several share a code and what
 * unknown codes and names return.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/events/KeyTable.h"
#include "platform/events/KeyboardEvent.h"

using platform::events::KeyboardEvent;
using platform::events::KeyTable;

// The engine keyboard's native correction table: (charCode, keyCode) events it
// rewrites to another key. No pair the platform sends may be one of these, or
// a key would turn into another (letters with char code 0 become END, F1, F2).
TEST(KeyTable, NoPairThePlatformSendsIsRewrittenByTheEnginesCorrectionTable) {
  const int correction[][2] = {
      {0, 64},   {0, 65},   {0, 67},   {0, 69},   {0, 73},   {0, 266},  {123, 222}, {125, 187}, {126, 233},
      {0, 80},   {0, 81},   {0, 82},   {0, 83},   {0, 84},   {0, 85},   {0, 86},    {0, 87},    {0, 88},
      {0, 89},   {0, 90},   {48, 224}, {49, 38},  {50, 233}, {51, 34},  {52, 222},  {53, 40},   {54, 189},
      {55, 232}, {56, 95},  {57, 231}, {48, 64},  {49, 65},  {50, 66},  {51, 67},   {52, 68},   {53, 69},
      {54, 70},  {55, 71},  {56, 72},  {57, 73},  {43, 75},  {45, 77},  {47, 79},   {46, 78},   {42, 74},
  };
  // Guards the copied table, five rows of nine pairs, against a row lost in editing.
  ASSERT_EQ(std::size(correction), 45u);
  auto pairs = KeyTable::pairs();
  // With few or no pairs the loops below would pass while checking next to nothing.
  ASSERT_GT(pairs.size(), 80u);
  for (const auto& [charCode, keyCode] : pairs)
    for (const auto& c : correction)
      EXPECT_FALSE(charCode == c[0] && keyCode == c[1]) << "pair " << charCode << "_" << keyCode;
}

TEST(KeyTable, CodesCharactersAndLocations) {
  // A letter has the uppercase code as keyCode and the lowercase one as charCode: A is 65 and 97.
  // KP_DIVIDE and SLASH share both codes, so only the location tells them apart.
  struct Case {
    const char* name;
    int keyCode, charCode, location;
  } cases[] = {
      {"A", 65, 97, KeyboardEvent::STANDARD},      {"Z", 90, 122, KeyboardEvent::STANDARD},
      {"0", 48, 48, KeyboardEvent::STANDARD},      {"KP_0", 96, 48, KeyboardEvent::NUM_PAD},
      {"KP_9", 105, 57, KeyboardEvent::NUM_PAD},   {"KP_DIVIDE", 191, 47, KeyboardEvent::NUM_PAD},
      {"SLASH", 191, 47, KeyboardEvent::STANDARD}, {"KP_ENTER", 13, 13, KeyboardEvent::NUM_PAD},
      {"EQUALS", 187, 61, KeyboardEvent::STANDARD}, {"BACKQUOTE", 192, 96, KeyboardEvent::STANDARD},
      {"LSHIFT", 16, 0, KeyboardEvent::LEFT},      {"RCTRL", 17, 0, KeyboardEvent::RIGHT},
      {"F12", 123, 0, KeyboardEvent::STANDARD},    {"PRINTSCREEN", 301, 0, KeyboardEvent::STANDARD},
      {"INSERT", 45, 0, KeyboardEvent::STANDARD},  {"DELETE", 46, 0, KeyboardEvent::STANDARD},
  };
  for (const Case& c : cases) {
    const KeyTable::Key* k = KeyTable::byName(c.name);
    // Must be an ASSERT, since the next lines dereference k.
    ASSERT_NE(k, nullptr) << c.name;
    EXPECT_EQ(k->keyCode, c.keyCode) << c.name;
    EXPECT_EQ(k->charCode, c.charCode) << c.name;
    EXPECT_EQ(k->location, c.location) << c.name;
  }
  // By code, the main-keyboard (or left) key wins.
  EXPECT_STREQ(KeyTable::byKeyCode(191)->name, "SLASH");
  EXPECT_STREQ(KeyTable::byKeyCode(13)->name, "ENTER");
  EXPECT_EQ(KeyTable::locationOf(16), KeyboardEvent::LEFT);
  EXPECT_EQ(KeyTable::charCodeOf(27), 27);
  EXPECT_EQ(KeyTable::byKeyCode(124), nullptr);
  // 0 is also the charCode of real keys such as F12, so it does not by itself mean an unknown key.
  EXPECT_EQ(KeyTable::charCodeOf(124), 0);
  EXPECT_EQ(KeyTable::byName("NOPE"), nullptr);
}
