/*
 * Checks the key lists that answer questions such as whether A was just pressed, both through
 * their getters and by name through reflection. A list holds only the state it asks about and
 * looks keys up in VxG::keys, so the fixture has to install its keyboard there. Tests set key
 * states either through updateKeyStates or on the key objects themselves, where 2 is just pressed,
 * 1 held, 0 at rest and -1 just released.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/VxG.h"
#include "vorn/input/keyboard/VxKey.h"
#include "vorn/input/keyboard/VxKeyList.h"
#include "vorn/input/keyboard/VxKeyName.h"
#include "vorn/input/keyboard/VxKeyboard.h"

using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::input::keyboard::VxKey;
using vorn::input::keyboard::VxKeyboard;
using vorn::input::keyboard::VxKeyList;
using vorn::input::keyboard::VxKeyName;

namespace {

// Every key name, as VxKeyName declares them.
std::vector<std::string> allNames() {
  std::vector<std::string> names;
// VORN_KEYS applies this macro to its whole list of names and codes, so the vector follows that
// list without a second copy to maintain.
#define NAME_OF(name, code) names.push_back(VxKeyName::name);
  VORN_KEYS(NAME_OF)
#undef NAME_OF
  return names;
}

class VxKeyListTest : public EngineTest {
 protected:
  Ref<VxKeyboard> keys;
  void SetUp() override {
    EngineTest::SetUp();
    keys = make<VxKeyboard>();  // no stage: no listeners, queries only
    VxG::keys = keys;
  }
  // SetUp replaced a global, so the statics are initialised again for whichever test runs next.
  void TearDown() override { vorn::initStatics(); }
  // Does no checking: the code must be inside the table and name a key, as gaps hold null.
  VxKey& at(int32_t code) { return *(*keys->_keyList)[static_cast<std::size_t>(code)]; }
};

// Each property answers for exactly the key its name has in the keyboard's table.
TEST_F(VxKeyListTest, EveryPropertyReadsTheCodeOfItsName) {
  std::vector<std::string> names = allNames();
  ASSERT_EQ(names.size(), 94u);
  for (const std::string& down : names) {
    int32_t code = keys->getKeyCode(down);
    keys->updateKeyStates(code, true);
    // Codes are compared, not names, because SLASH and NUMPADSLASH share 191 and each answers
    // while the other is down.
    for (const std::string& name : names)
      EXPECT_EQ(runtime::getField(keys->justPressed, name).asBool(), keys->getKeyCode(name) == code)
          << name << " while " << down << " is down";
    // PRINTSCREEN, at 301, is the one key for which ANY stays false.
    EXPECT_EQ(runtime::getField(keys->justPressed, "ANY").asBool(), code < 256) << down;
    // Back to rest, or this key would still answer during the next round.
    at(code).reset();
  }
}

TEST_F(VxKeyListTest, ListsAnswerForTheirStateThroughTheGlobalKeyboard) {
  at(VxKey::A).press();  // 2
  EXPECT_TRUE(keys->pressed->get_A());
  EXPECT_TRUE(keys->justPressed->get_A());
  at(VxKey::A).update();
  at(VxKey::A).update();  // 1
  EXPECT_TRUE(keys->pressed->get_A());
  EXPECT_FALSE(keys->justPressed->get_A());

  EXPECT_FALSE(keys->pressed->check(0));
  // Code 500 lies past the end of the table and code 0 is a gap in it; both must answer false.
  EXPECT_FALSE(keys->pressed->check(500));
  EXPECT_TRUE(keys->pressed->check(65));

  // A list of its own state, made anywhere, still asks VxG::keys.
  auto other = make<VxKeyboard>();
  // A is at rest on this second keyboard, so a true answer can come only from VxG::keys.
  auto mine = other->pressed;
  EXPECT_TRUE(mine->get_A()) << "answers from VxG::keys, not from the keyboard that made it";
  VxG::keys = nullptr;
  EXPECT_FALSE(mine->get_A());
  EXPECT_FALSE(mine->get_ANY());
}

TEST_F(VxKeyListTest, AnyScansCodesBelow256Only) {
  EXPECT_FALSE(keys->pressed->get_ANY());
  at(191).press();
  EXPECT_TRUE(keys->pressed->get_ANY()) << "the slash key alone";
  EXPECT_TRUE(keys->pressed->get_SLASH());
  EXPECT_TRUE(keys->pressed->get_NUMPADSLASH());
  at(191).reset();
  // A press followed by a release gives the just-released state at code 301, which the named
  // getter sees and the scan below 256 does not.
  at(VxKey::PRINTSCREEN).press();
  at(VxKey::PRINTSCREEN).release();
  EXPECT_TRUE(keys->justReleased->get_PRINTSCREEN());
  EXPECT_FALSE(keys->justReleased->get_ANY());
}

TEST_F(VxKeyListTest, AListOfAStateOutsideTheFourAnswersFalse) {
  // Keys in every state at once.
  at(VxKey::A).press();
  at(VxKey::B).press();
  at(VxKey::B).update();
  at(VxKey::B).update();
  at(VxKey::C).press();
  at(VxKey::C).release();
  // These are the nearest values outside the valid range of -1 to 2. With A, B, C and resting keys
  // covering all four states, a list that fell back to any of them would answer true for some
  // name.
  for (int32_t state : {3, -2}) {
    auto list = make<VxKeyList>(state);
    for (const std::string& name : allNames()) EXPECT_FALSE(runtime::getField(list, name).asBool()) << name;
    EXPECT_FALSE(list->get_ANY());
  }
}

TEST_F(VxKeyListTest, NamesAndCodesByName) {
  EXPECT_NE(std::string(VxKeyName::NUMPADSLASH), std::string(VxKeyName::SLASH));
  EXPECT_EQ(keys->getKeyCode(VxKeyName::NUMPADSLASH), keys->getKeyCode(VxKeyName::SLASH));
  // Found by name from start-up on, before any key exists.
  const runtime::ClassInfo* names = runtime::findClass("vorn.input.keyboard.VxKeyName");
  const runtime::ClassInfo* codes = runtime::findClass("vorn.input.keyboard.VxKey");
  ASSERT_NE(names, nullptr);
  ASSERT_NE(codes, nullptr);
  EXPECT_EQ(names->getStatic("ESCAPE").asString(), "ESCAPE");
  EXPECT_EQ(codes->getStatic("PRINTSCREEN").asInt(), 301);
  EXPECT_EQ(codes->getStatic("A").asInt(), 65);

  auto list = make<VxKeyList>(2);
  runtime::setField(list, "checkStatus", Dynamic(1));
  EXPECT_EQ(list->checkStatus, 1);
  // The key properties have a getter only, so writing one throws.
  EXPECT_THROW(runtime::setField(list, "A", Dynamic(true)), runtime::Error);
  at(VxKey::Q).press();
  Ref<runtime::Function> getter = runtime::getField(list, "get_Q").asFunction();
  ASSERT_NE(getter, nullptr);
  // Q is just pressed, state 2, and the list now asks for 1; that question accepts both.
  EXPECT_TRUE(getter->call({}).asBool());
  EXPECT_TRUE(runtime::callMethod(list, "check", {Dynamic(81)}).asBool());
}

}  // namespace
