/*
 * Tests the keyboard from platform event to key state: the harness queues key events, a frame of
 * zero length delivers them through the stage, and the keyboard resolves each pair of character
 * and key code before changing a key. A subclass records the resolved codes, which shows how far
 * the handler got even when no key changed. Other tests press keys directly to check queries,
 * recording, playback and reset, and then how the keyboard behaves once destroyed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Lib.h"
#include "platform/backend/headless/Harness.h"
#include "platform/backend/sdl/SdlInput.h"
#include "platform/events/KeyTable.h"
#include "platform/events/KeyboardEvent.h"
#include "runtime/Dynamic.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/VxG.h"
#include "vorn/input/keyboard/VxKey.h"
#include "vorn/input/keyboard/VxKeyList.h"
#include "vorn/input/keyboard/VxKeyName.h"
#include "vorn/input/keyboard/VxKeyboard.h"
#include "vorn/system/replay/CodeValuePair.h"

using platform::Lib;
using platform::backend::headless::Harness;
using platform::events::KeyboardEvent;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::system::replay::CodeValuePair;
using vorn::input::keyboard::VxKey;
using vorn::input::keyboard::VxKeyboard;
using vorn::input::keyboard::VxKeyName;

namespace {

// Counts the resolved codes handed to handlePreventDefault.
class CountingKeyboard : public VxKeyboard {
 public:
  std::vector<int32_t> prevented;
  // Overrides the hook only to observe it; codes are noted even when they name no key.
  void handlePreventDefault(int32_t keyCode, const KeyboardEvent&) override { prevented.push_back(keyCode); }
};

class VxKeyboardTest : public EngineTest {
 protected:
  Harness harness;
  Ref<CountingKeyboard> keys;

  void SetUp() override {
    EngineTest::SetUp();
    Lib::create(nullptr, 640, 480, 30, 0, 0, "t");
    keys = make<CountingKeyboard>();
    // The key lists read this global, not the keyboard they belong to, so it must point at the
    // keyboard under test.
    VxG::keys = keys;
  }
  void TearDown() override {
    // The fixture lets go of its reference first, so it no longer keeps the keyboard alive while
    // the statics are set up again.
    keys = nullptr;
    vorn::initStatics();
  }

  // Only for names that exist, and only before destroy: an unknown name resolves to code 0, whose
  // table entry is null.
  VxKey& key(const std::string& name) { return *(*keys->_keyList)[static_cast<std::size_t>(keys->getKeyCode(name))]; }
  // Delivers the queued platform events through the stage.
  void deliver() { harness.frame(0); }
  Ref<VxKeyboard::PairList> pairs(std::vector<std::pair<int32_t, int32_t>> list) {
    auto out = std::make_shared<VxKeyboard::PairList>();
    for (auto [code, value] : list) out->push_back(make<CodeValuePair>(code, value));
    return out;
  }
  // Turns the recording into plain pairs that can be compared. A null recording becomes an empty
  // vector, so tests that care about null call record directly.
  std::vector<std::pair<int32_t, int32_t>> recorded() {
    std::vector<std::pair<int32_t, int32_t>> out;
    if (Ref<VxKeyboard::PairList> list = keys->record())
      for (const auto& p : *list) out.emplace_back(p->code, p->value);
    return out;
  }
};

TEST_F(VxKeyboardTest, KeyTableFillsCodesZeroTo301WithGapsWhereNoKeyIs) {
  ASSERT_EQ(keys->_keyList->size(), 302u);
  std::set<int32_t> empty;
  // Both ends of each range are inclusive. Together they cover 209 codes, which leaves 93 of the
  // 302 for keys.
  const std::pair<int32_t, int32_t> emptyRanges[] = {{0, 7},    {10, 12},  {14, 15},   {19, 19},   {21, 26},
                                                     {28, 31},  {41, 44},  {47, 47},   {58, 64},   {91, 95},
                                                     {108, 108}, {111, 111}, {124, 185}, {193, 218}, {223, 300}};
  for (auto [from, to] : emptyRanges)
    for (int32_t c = from; c <= to; ++c) empty.insert(c);
  // Counting distinct objects shows that no key is stored under two codes.
  std::set<const VxKey*> distinct;
  for (int32_t code = 0; code < 302; ++code) {
    const Ref<VxKey>& k = (*keys->_keyList)[static_cast<std::size_t>(code)];
    EXPECT_EQ(k == nullptr, empty.count(code) == 1) << code;
    if (k) distinct.insert(k.get());
  }
  EXPECT_EQ(distinct.size(), 93u);

  // The keyboard's table, VxKey's codes and VxKeyName's names agree name by name.
  int32_t names = 0;
#define CHECK_KEY(name, code)                                                   \
  ++names;                                                                      \
  EXPECT_EQ(keys->getKeyCode(#name), VxKey::name) << #name;                     \
  EXPECT_EQ(std::string(VxKeyName::name), #name);                               \
  if (VxKey::name != 191) {                                                     \
    EXPECT_EQ(key(#name).ID.asString(), #name);                                 \
  }
  VORN_KEYS(CHECK_KEY)
#undef CHECK_KEY
  EXPECT_EQ(names, 94);
  EXPECT_EQ(key("SLASH").ID.asString(), "NUMPADSLASH") << "the later of two names at 191 keeps the key";
  EXPECT_EQ(keys->_nativeCorrection->size(), 45u);
}

TEST_F(VxKeyboardTest, NameAndCodeQueriesAnswerFalseForUnknownNamesAndCodes) {
  EXPECT_EQ(keys->getKeyCode("NUMPADSLASH"), 191);
  EXPECT_EQ(keys->getKeyCode("SLASH"), 191);
  EXPECT_EQ(keys->getKeyCode("left"), 0) << "names are case-sensitive";
  EXPECT_EQ(keys->getKeyCode("ANY"), 0);

  // A key at rest is RELEASED, but codes without a key answer false.
  EXPECT_TRUE(keys->checkStatus(65, 0));
  // Below the table, two gaps inside it, the first code past its end, and one far beyond.
  for (int32_t code : {-1, 0, 124, 302, 500}) EXPECT_FALSE(keys->checkStatus(code, 0)) << code;
  EXPECT_FALSE(keys->checkKeyArrayState({"left"}, 0));
  EXPECT_FALSE(keys->checkKeyArrayState({}, 0));
  // An unknown name is skipped, and the search goes on to LEFT.
  EXPECT_TRUE(keys->checkKeyArrayState({"nothing", "LEFT"}, 0));

  // Null lists come only by name.
  EXPECT_FALSE(runtime::callMethod(keys, "checkKeyArrayState", {Dynamic(), Dynamic(0)}).asBool());
  EXPECT_FALSE(runtime::callMethod(keys, "anyPressed", {Dynamic()}).asBool());
  EXPECT_TRUE(runtime::callMethod(keys, "checkKeyArrayState", {Dynamic(runtime::newArray({Dynamic("A")})), Dynamic(0)})
                  .asBool());

  // ANY matches whatever code is given, even one that no key could have.
  EXPECT_TRUE(keys->inKeyArray({"ANY"}, 12345));
  EXPECT_TRUE(keys->inKeyArray({"Q", "SLASH"}, 191));
  EXPECT_FALSE(keys->inKeyArray({"Q"}, 82));
  EXPECT_FALSE(keys->inKeyArray({}, 82));

  key("SLASH").press();
  key("B").press();
  key("B").update();
  key("B").update();  // held: 1
  // Releasing a key at rest does not count as a release, which is why firstJustReleased finds
  // nothing below.
  key("C").release();
  // The search goes by code, so B at 66 comes before the slash key at 191, although the latter was
  // pressed first.
  EXPECT_EQ(keys->firstPressed(), "B");
  EXPECT_EQ(keys->firstJustPressed(), "NUMPADSLASH");
  EXPECT_EQ(keys->firstJustReleased(), "");
  EXPECT_TRUE(keys->anyPressed({"SLASH"}));
  EXPECT_TRUE(keys->anyJustPressed({"NUMPADSLASH"}));
  EXPECT_FALSE(keys->anyJustPressed({"B"}));
  auto down = keys->getIsDown();
  ASSERT_EQ(down.size(), 2u);
  EXPECT_EQ(down[0]->ID.asString(), "B");
  EXPECT_EQ(down[1]->ID.asString(), "NUMPADSLASH");
}

TEST_F(VxKeyboardTest, PlatformPairsAreCorrectedIgnoredOrTakenAsTheyCome) {
  struct Case {
    int32_t charCode, keyCode;
    int32_t resolved;
    const char* pressed;  // the key pressed, or "" for none
  };
  // Each row gives the pair as sent, the code it resolves to and the key that reacts. The pair 0
  // and 73 is corrected to 33, PAGEUP; 0 and 69 maps to -1, which means ignore; 97 and 65 has no
  // correction and keeps its key code. Code 150 passes through unchanged but names no key.
  const Case cases[] = {
      {97, 65, 65, "A"},            {0, 73, 33, "PAGEUP"},         {0, 69, -1, ""},
      {0, 65, 35, "END"},           {48, 64, 96, "NUMPADZERO"},    {0, 266, 46, "DELETE"},
      {123, 222, 219, "LBRACKET"},  {47, 79, 191, "NUMPADSLASH"},  {0, 123, 123, "F12"},
      {0, 301, 301, "PRINTSCREEN"}, {0, 150, 150, ""},             {0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    keys->prevented.clear();
    harness.keyEvent(true, c.charCode, c.keyCode);
    deliver();
    // The hook receives the resolved code even when it is -1 or has no key.
    EXPECT_EQ(keys->prevented, std::vector<int32_t>{c.resolved}) << c.charCode << "_" << c.keyCode;
    EXPECT_EQ(keys->firstJustPressed(), c.pressed) << c.charCode << "_" << c.keyCode;
    if (*c.pressed) {
      EXPECT_TRUE(keys->checkStatus(c.resolved, 2)) << c.resolved;
    }
    harness.keyEvent(false, c.charCode, c.keyCode);
    deliver();
    if (*c.pressed) {
      EXPECT_TRUE(key(c.pressed).get_justReleased()) << c.pressed;
    }
    // Two updates bring the released key back to rest, so it cannot affect the next row.
    keys->update();
    keys->update();
    EXPECT_TRUE(keys->getIsDown().empty());
  }
  // 69 is the key code of E, so a fallback would have pressed it.
  EXPECT_EQ(key("E").current, 0) << "the ignored pair does not fall back to its key code";
}

// Corrections are looked up by a text of both codes, such as 0_73. If a pair sent by the platform
// matched one, an ordinary key would turn into another, so the key table and both SDL tables are
// checked against them.
TEST_F(VxKeyboardTest, NoPairThePlatformSendsMatchesACorrection) {
  std::vector<std::pair<int32_t, int32_t>> sent = platform::events::KeyTable::pairs();
  // The SDL backend sends only key table entries, found by name.
  using platform::backend::sdl::SdlInput;
  for (auto table : {SdlInput::keySymbols(), SdlInput::keyScancodes()})
    for (const auto& k : table) {
      const platform::events::KeyTable::Key* entry = platform::events::KeyTable::byName(k.name);
      // Must stop here on failure, as the entry is dereferenced next.
      ASSERT_NE(entry, nullptr) << k.name;
      sent.emplace_back(entry->charCode, entry->keyCode);
    }
  // Guards against the loop below passing merely because the tables were empty.
  ASSERT_GE(sent.size(), 90u);
  for (auto [charCode, keyCode] : sent) {
    std::string pair = std::to_string(charCode) + "_" + std::to_string(keyCode);
    EXPECT_EQ(keys->_nativeCorrection->count(pair), 0u) << pair;
    auto event = make<KeyboardEvent>(KeyboardEvent::KEY_DOWN, false, false, charCode, keyCode);
    // Resolved directly without dispatching, so the key stays at rest for the state check that
    // follows.
    EXPECT_EQ(keys->resolveKeyCode(*event), keyCode) << pair;
    EXPECT_TRUE(keys->checkStatus(keyCode, 0)) << pair << " names a key of the table";
  }
}

TEST_F(VxKeyboardTest, DisabledKeyboardDropsEventsWithoutQueueingThem) {
  keys->enabled = false;
  harness.keyDown(65);
  deliver();
  // The event was delivered while the keyboard was disabled, so it is lost; enabling the keyboard
  // later does not bring it back.
  EXPECT_EQ(key("A").current, 0);
  EXPECT_EQ(keys->prevented, std::vector<int32_t>{65}) << "the handler still runs up to the enabled test";
  keys->enabled = true;
  harness.keyUp(65);
  deliver();
  EXPECT_EQ(key("A").current, 0) << "releasing a key never pressed";
  EXPECT_EQ(key("A").last, 0);
}

TEST_F(VxKeyboardTest, ResetReleasesEveryKeyAndFocusLossResets) {
  key("A").press();       // 2
  key("B").press();
  key("B").update();
  key("B").update();      // 1
  key("C").press();
  key("C").release();     // -1
  // Reset acts like a release: keys at 2 or 1 go to -1, so game code still sees them as just
  // released, while a key already at -1 drops to 0.
  keys->reset();
  EXPECT_EQ(key("A").current, -1);
  EXPECT_EQ(key("B").current, -1);
  EXPECT_EQ(key("C").current, 0);
  key("D").press();
  keys->onFocusLost();
  EXPECT_EQ(key("D").current, -1);
  keys->onFocus();
  // Gaining focus leaves the states as they are.
  EXPECT_EQ(key("D").current, -1);
}

TEST_F(VxKeyboardTest, RecordListsDownKeysBelow256AndPlaybackWritesCurrentOnly) {
  // With nothing to record the result is null, not an empty list.
  EXPECT_EQ(keys->record(), nullptr);
  key("PRINTSCREEN").press();
  EXPECT_EQ(keys->record(), nullptr) << "codes above 255 are never recorded";
  key("B").press();  // 2
  key("A").press();
  key("A").update();
  key("A").update();  // 1
  key("C").press();
  key("C").release();  // -1: not down
  // Pairs come in code order and hold the current state, so held and just pressed remain distinct
  // in a recording.
  EXPECT_EQ(recorded(), (std::vector<std::pair<int32_t, int32_t>>{{65, 1}, {66, 2}}));

  // Round trip into a fresh keyboard state.
  Ref<VxKeyboard::PairList> frame = keys->record();
  // Clears the states so that what is read afterwards can come only from the playback.
  for (auto& k : *keys->_keyList)
    if (k) k->reset();
  // A value that differs from rest, so that a playback writing to last would be noticed.
  key("A").last = -1;
  keys->playback(frame);
  EXPECT_EQ(key("A").current, 1);
  EXPECT_EQ(key("A").last, -1) << "last is not touched";
  EXPECT_EQ(key("B").current, 2);
  EXPECT_TRUE(VxG::keys->justPressed->get_B());

  // Codes outside 0..255 or naming no key are skipped; the rest apply.
  keys->playback(pairs({{-1, 2}, {0, 2}, {124, 2}, {500, 2}, {301, 2}, {90, 2}}));
  EXPECT_EQ(key("Z").current, 2);
  EXPECT_EQ(key("PRINTSCREEN").current, 0) << "301 is outside the replayed range";
  // A and B keep their earlier states, because playback writes just the keys it lists and releases
  // none of the others.
  EXPECT_EQ(recorded(), (std::vector<std::pair<int32_t, int32_t>>{{65, 1}, {66, 2}, {90, 2}}));
  keys->playback(nullptr);

  // By name, as the replay recorder passes its frames.
  auto list = runtime::newArray({Dynamic(make<CodeValuePair>(67, 1)), Dynamic()});
  runtime::callMethod(keys, "playback", {Dynamic(list)});
  EXPECT_EQ(key("C").current, 1);
  Ref<runtime::DynArray> byName = runtime::callMethod(keys, "record").asArray();
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(byName->size(), 4u);
  // The four recorded keys are A, B, C and Z in code order, so index 2 is C at 67.
  EXPECT_EQ(runtime::getField((*byName)[2].asObject(), "code").asInt(), 67);
}

TEST_F(VxKeyboardTest, AfterDestroyHandlersReturnAtOnceAndQueriesFindNoKey) {
  key("A").press();
  keys->destroy();
  EXPECT_EQ(keys->_keyList, nullptr);
  EXPECT_EQ(keys->_keyLookup, nullptr);
  // The platform still delivers key events after destroy, so the handlers have to cope with the
  // missing tables.
  harness.keyDown(66);
  harness.keyUp(66);
  deliver();
  EXPECT_TRUE(keys->prevented.empty()) << "the handler returned before resolving the event";
  EXPECT_FALSE(keys->checkStatus(65, 2));
  EXPECT_FALSE(keys->checkStatus(65, 0));
  EXPECT_FALSE(keys->checkKeyArrayState({"A"}, 2));
  EXPECT_FALSE(keys->anyPressed({"A"}));
  EXPECT_EQ(keys->getKeyCode("A"), 0);
  EXPECT_EQ(keys->firstJustPressed(), "");
  EXPECT_TRUE(keys->getIsDown().empty());
  EXPECT_EQ(keys->record(), nullptr);
  EXPECT_FALSE(keys->inKeyArray({"A"}, 65));
  // VxG::keys still refers to the destroyed keyboard, so its lists go on asking it.
  EXPECT_FALSE(VxG::keys->justPressed->get_A());
  EXPECT_FALSE(VxG::keys->pressed->get_ANY());
  keys->update();
  keys->reset();
  keys->updateKeyStates(65, true);
  keys->playback(pairs({{65, 2}}));
  // Adding a key must not bring the dropped table back, which the last check confirms.
  keys->addKey("A", 65);
  EXPECT_EQ(keys->_keyList, nullptr);
}

TEST_F(VxKeyboardTest, FieldsByName) {
  runtime::setField(keys, "enabled", Dynamic(false));
  EXPECT_FALSE(keys->enabled);
  EXPECT_EQ(runtime::getField(keys, "_keyLookup").asRecord()->get("SLASH").asInt(), 191);
  EXPECT_EQ(runtime::getField(keys, "_nativeCorrection").asRecord()->get("0_69").asInt(), -1);
  EXPECT_EQ(runtime::getField(keys, "_keyList").asArray()->size(), 302u);
  EXPECT_EQ(runtime::getField(keys, "justPressed").as<vorn::input::keyboard::VxKeyList>(), keys->justPressed);
  EXPECT_EQ(VxKeyboard::staticClass().getStatic("TOTAL").asInt(), 256);

  auto lookup = make<runtime::Record>();
  lookup->set("JUMP", Dynamic(32));
  // The replacement takes effect at once, as getKeyCode reads the current table: JUMP now gives 32
  // and SPACE, no longer listed, gives 0.
  runtime::setField(keys, "_keyLookup", Dynamic(lookup));
  EXPECT_EQ(keys->getKeyCode("JUMP"), 32);
  EXPECT_EQ(keys->getKeyCode("SPACE"), 0);
  ASSERT_NE(runtime::getField(keys, "update").asFunction(), nullptr);
}

}  // namespace
