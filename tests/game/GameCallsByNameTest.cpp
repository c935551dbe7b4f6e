// The game's members called by name with and without the arguments their C++
// signatures give defaults, and its creatable classes made by a group's
// recycle with constructor arguments: a left-out argument takes the header's
// default, never the null reading (a runner left steered, a state unbounded).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/control/GameSound.h"
#include "game/control/TmSound.h"
#include "game/states/PlayFixture.h"
#include "platform/display/BitmapData.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "support/ByName.h"
#include "support/GameTest.h"
#include "vorn/VxBasic.h"
#include "vorn/VxSprite.h"
#include "vorn/group/VxTypedGroup.h"
#include "vorn/system/VxSound.h"

namespace gamecallsbyname {

using bynametest::callStatic;
using bynametest::classNamed;
using runtime::Dynamic;
using runtime::DynArray;
using runtime::Ref;

// Drives game classes, methods and statics through the reflection layer, naming each by a string
// and passing Dynamic values, then checks the outcome as text, through native members or as a
// thrown runtime::Error. The tests on the plain fixture construct objects, by a group's recycle or
// by createInstance. Those on GameCallsOnThePlayState work beside the fixture's live play state,
// so the effect of a call by name can be read from play's own members. The larger tests are
// tables: a loop runs each row and compares fieldsOf or shownResult with the row's expected text.
class GameCallsByNameTest : public GameTest {};

// The named fields of an object, read by name, joined by spaces.
std::string fieldsOf(const Ref<runtime::Object>& object, const std::vector<const char*>& names) {
  std::string out;
  // The space goes in only once out holds text, so 5 and 6 give "5 6"; an empty first value would
  // leave no trace in the result.
  for (const char* name : names) out += (out.empty() ? "" : " ") + runtime::getField(object, name).toString();
  return out;
}

// Rows for one class shorten the argument list step by step. With {5} alone, Player must show "5 0
// true": the 0 could pass for a null reading, but a flag read as false would fail the row.
TEST_F(GameCallsByNameTest, ARecycledClassIsMadeWithItsConstructorArgumentsAndTheHeadersDefaults) {
  struct Case {
    const char* cls;
    DynArray args;
    std::vector<const char*> fields;
    // The texts of the fields in the order listed, not of the arguments: BarSprite's width of 158
    // is passed by no row and comes from the class itself.
    std::string expected;
  };
  const Case cases[] = {
      {"objects.Player", {5, 6, false}, {"x", "y", "_playerControlled"}, "5 6 false"},
      {"objects.Player", {5}, {"x", "y", "_playerControlled"}, "5 0 true"},
      {"objects.Player", {}, {"x", "y", "_playerControlled"}, "0 0 true"},
      {"objects.Torch", {3, 4}, {"x", "y", "moves"}, "3 4 false"},
      {"objects.Torch", {3}, {"x", "y"}, "3 0"},
      {"objects.Coin", {}, {"exists", "isJade"}, "false false"},
      {"objects.Glass", {1, 2, true}, {"x", "y", "immovable"}, "1 2 true"},
      {"objects.Medal", {7, 8}, {"x", "y"}, "7 8"},
      {"objects.Trophy", {9}, {"x", "y"}, "9 0"},
      {"objects.SaveIcon", {2, 3}, {"x", "y"}, "2 3"},
      {"objects.BarSprite", {4, 5}, {"x", "y", "width"}, "4 5 158"},
      {"objects.TilesBG", {8, 16, 24, 32}, {"x", "y", "width", "height"}, "8 16 24 32"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + " with " + std::to_string(c.args.size()) + " arguments");
    // A new, empty group for each row leaves recycle no earlier member to hand back, so the object
    // has to be constructed from this row's arguments.
    auto group = runtime::make<vorn::group::VxTypedGroup<vorn::VxBasic>>();
    // The constructor's arguments travel as one array value, which keeps recycle's own list at
    // two, the class and the array, however many the constructor takes.
    const Dynamic made =
        runtime::callMethod(group, "recycle", {Dynamic(&classNamed(c.cls)), Dynamic(runtime::newArray(c.args))});
    // Stops the test here on a null result, since the next lines dereference the object.
    ASSERT_TRUE(made.asObject());
    EXPECT_EQ(made.asObject()->classInfo().name(), c.cls);
    EXPECT_EQ(fieldsOf(made.asObject(), c.fields), c.expected);
  }
}

TEST_F(GameCallsByNameTest, ConstructorsRefuseMoreArgumentsThanTheyTake) {
  // None of Player's four parameters is required, which is why the empty list in the recycle table
  // is accepted.
  EXPECT_EQ(classNamed("objects.Player").constructorArity().required, 0);
  EXPECT_EQ(classNamed("objects.Player").constructorArity().params, 4);
  // Torch is made with two arguments in the recycle table; a third must raise an error rather than
  // be dropped silently.
  EXPECT_THROW(classNamed("objects.Torch").createInstance({1, 2, 3}), runtime::Error);
  EXPECT_THROW(classNamed("objects.Coin").createInstance({1}), runtime::Error);
  // A value of another kind is refused before anything is made.
  EXPECT_THROW(classNamed("objects.Glass").createInstance({1, 2, "broken"}), runtime::Error);
}

// ---------------------------------------------------------------- the play state and the statics

class GameCallsOnThePlayState : public PlayFixture {
 protected:
  // Reads the field at the moment of the call, so play must already be set. The result can be
  // passed straight on as an argument of another call by name.
  Dynamic get(const char* name) { return runtime::getField(play, name); }
};

// The text of a call's result: an object by its class name.
std::string shownResult(const Dynamic& v) {
  // An object is checked by its class only, as with the sound that fade returns; arrays, records
  // and plain values are compared by their full text.
  if (v.kind() == Dynamic::Kind::Object) return v.asObject()->classInfo().name();
  return v.toString();
}

// The rows share one emitter and one play state and run in table order, so an earlier row's
// effects are still there when a later one acts.
TEST_F(GameCallsOnThePlayState, ArgumentsLeftOutTakeTheHeadersDefaults) {
  // The same object as play under its base type, so what a call by name changes here is read back
  // through play.
  const Ref<runtime::Object> state = play;
  auto emitter = runtime::make<states::PlayState::VxEmitter>(0, 0, 0);
  // The particles' colour, as a 32-bit Int, and how many there are.
  auto particles = [&] {
    // Takes the emitter's first member as the sample for colour. The pixel is an unsigned ARGB
    // value and is cast to a signed Int: 0xFFFFFFFF shows as -1 and 0xFF00FF00 as -16711936.
    auto first = std::dynamic_pointer_cast<vorn::VxSprite>((*emitter->members)[0]);
    return std::to_string(emitter->length) + " " +
           runtime::Dynamic(static_cast<int32_t>(first->get_pixels()->getPixel32(0, 0))).toString();
  };
  struct Case {
    const char* call;
    // Runs only when the loop reaches the row. A row whose call has an effect rather than a useful
    // result makes the call, then returns the state to compare.
    std::function<Dynamic()> act;
    std::string expected;
  };
  const Case cases[] = {
      // generateParticles(emitter, colour = -1, quantity = 100, size = 1, skin = -1): white squares, 101 of them.
      {"generateParticles(emitter)",
       [&] {
         runtime::callMethod(state, "generateParticles", {Dynamic(emitter)});
         return Dynamic(particles());
       },
       "101 -1"},
      {"generateParticles(emitter, 0xFF00FF00, 2)",
       [&] {
         // Drops the first row's particles, so that both the count of 3 and the sampled colour
         // come from this call alone.
         emitter->clear();
         runtime::callMethod(state, "generateParticles",
                             {Dynamic(emitter), Dynamic(static_cast<int32_t>(0xFF00FF00u)), Dynamic(2)});
         return Dynamic(particles());
       },
       "3 -16711936"},
      {"awardTrophy(2)",
       [&] {
         runtime::callMethod(state, "awardTrophy", {Dynamic(2)});
         // The newest award's second half is the flag the call carried, here the default because
         // only the trophy number was given.
         return Dynamic(play->trophyAwards.back().second);
       },
       "false"},
      {"awardTrophy(4, true)",
       [&] {
         runtime::callMethod(state, "awardTrophy", {Dynamic(4), Dynamic(true)});
         return Dynamic(play->trophyAwards.back().second);
       },
       "true"},
      {"updateText(line, 12)", [&] { return runtime::callMethod(state, "updateText", {get("_hudTries"), Dynamic(12)}); },
       "true"},
      {"updateText(line, \"12\")",
       [&] { return runtime::callMethod(state, "updateText", {get("_hudTries"), Dynamic("12")}); }, "false"},
      // The statics.
      {"GameOverState.floatToTime(59)", [] { return callStatic("states.GameOverState", "floatToTime", {59}); },
       "00:00:59"},
      {"GameOverState.floatToTime(59, false)",
       [] { return callStatic("states.GameOverState", "floatToTime", {59, false}); }, "00:59"},
      {"Reg.parseInt(\" 42>\")", [] { return callStatic("Reg", "parseInt", {" 42>"}); }, "42"},
      {"Reg.charToNum(\"7\")", [] { return callStatic("Reg", "charToNum", {"7"}); }, "7"},
      {"Reg.printMap(record)",
       [] {
         auto record = runtime::make<runtime::Record>();
         record->set("tries", Dynamic(3));
         return callStatic("Reg", "printMap", {Dynamic(record)});
       },
       "{tries => 3}"},
      {"Reg.loadGame()", [] { return Dynamic(callStatic("Reg", "loadGame", {}).kind() == Dynamic::Kind::Record); },
       "true"},
      {"TmSound.setMap(name, sound), then looped",
       [] {
         callStatic("control.TmSound", "setMap", {"Extra", Dynamic(runtime::make<control::Sound_Coin>())});
         // The lookup needs the setMap call above it, which enters the sound under this name; its
         // looped flag then shows the default of the argument left out.
         return Dynamic(control::TmSound::getSound("Extra")->_looped);
       },
       "false"},
      {"TmSound.fade(\"Title\")", [] { return callStatic("control.TmSound", "fade", {"Title"}); },
       "vorn.system.VxSound"},
      {"TmImage.frameOf(\"bar\")", [] { return callStatic("control.TmImage", "frameOf", {"bar"}); }, "[0,0,5,8]"},
      {"TmImage.table()[0]", [] { return (*callStatic("control.TmImage", "table", {}).asArray())[0]; },
       "{ name : bar, values : [0,0,5,8] }"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    // The row's call is made here, inside the trace, so a mismatch is reported with the call's
    // text.
    EXPECT_EQ(shownResult(c.act()), c.expected);
  }
}

TEST_F(GameCallsOnThePlayState, AnObjectTheCallUsesMustBeGiven) {
  const Ref<runtime::Object> state = play;
  EXPECT_THROW(runtime::callMethod(state, "generateParticles", {}), runtime::Error);
  // A null passed explicitly is refused just like a missing argument; the same holds for printMap
  // below.
  EXPECT_THROW(runtime::callMethod(state, "updateText", {Dynamic(), Dynamic("x")}), runtime::Error);
  EXPECT_THROW(runtime::callMethod(state, "torchSwap", {}), runtime::Error);
  EXPECT_THROW(callStatic("Reg", "printMap", {nullptr}), runtime::Error);
  EXPECT_THROW(callStatic("control.TmSound", "setMap", {"Extra"}), runtime::Error);
  // A Float is neither of updateText's kinds.
  EXPECT_THROW(runtime::callMethod(state, "updateText", {get("_hudTries"), Dynamic(1.5)}), runtime::Error);
}

// The objects are only constructed, and the test never switches to them. The size is read back
// from each new object, once given and once left out.
TEST_F(GameCallsOnThePlayState, StatesAreMadeByNameWithTheirMaximumSize) {
  for (const char* name : {"states.PlayState", "states.MenuState", "states.GameOverState"}) {
    SCOPED_TRACE(name);
    const runtime::ClassInfo& cls = classNamed(name);
    EXPECT_EQ(runtime::getField(cls.createInstance({5}), "maxSize"), Dynamic(5));
    EXPECT_EQ(runtime::getField(cls.createInstance({}), "maxSize"), Dynamic(0));
  }
}

TEST_F(GameCallsOnThePlayState, AnElementWrittenIntoAListReadByNameReachesTheStateOrIsRefused) {
  const Ref<runtime::Object> state = play;
  // The list is a temporary Dynamic read by name, yet the write must land in play's own vector and
  // not in a copy.
  runtime::setElement(get("_medalProgress"), 2, Dynamic(7));
  EXPECT_EQ(play->_medalProgress[2], 7);
  // A list of lists: the inner list's element reaches the wicket.
  const Dynamic wicket = (*get("_wickets").asArray())[1];
  runtime::setElement(wicket, 1, Dynamic("99"));
  EXPECT_EQ(play->_wickets[1][1], "99");
  // An element of another kind, and a list that no write can reach, are refused.
  EXPECT_THROW(runtime::setElement(get("_medalProgress"), 0, Dynamic("one")), runtime::Error);
  // The refused write must also leave the old element in place, not a converted or cleared one.
  EXPECT_EQ(play->_medalProgress[0], 0);
  // Caught by hand because the message is checked too: it has to name the constant that was to be
  // written.
  try {
    runtime::setElement(classNamed("states.PlayState").getStatic("END_TEXTS"), 0, Dynamic("x"));
    ADD_FAILURE() << "a constant's element was written";
  } catch (const runtime::Error& e) {
    EXPECT_NE(std::string(e.what()).find("END_TEXTS"), std::string::npos) << e.what();
  }
}

}  // namespace gamecallsbyname
