// The game's classes by name, as the debug console, tweens, value bars and
// saves reach them: for each family a table of members read, written and
// called through the runtime, methods taken as bound function objects, and
// the statics of the classes that have nothing but statics.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/ByName.h"
#include "game/DefaultAssetLibrary.h"
#include "game/StartedGame.h"
#include "game/objects/Coin.h"
#include "game/objects/Player.h"
#include "game/objects/SimpleBar.h"
#include "game/objects/Torch.h"
#include "game/objects/Trophy.h"
#include "game/states/PlayFixture.h"
#include "platform/display/BitmapData.h"
#include "runtime/Reflect.h"
#include "vorn/effects/particles/VxTypedEmitter.h"
#include "vorn/system/debug/ConsoleUtil.h"
#include "vorn/text/VxText.h"

namespace {

using runtime::Dynamic;
using runtime::DynArray;
using runtime::Ref;
using vorn::system::debug::ConsoleUtil;

// Pins what by-name access to the game's classes returns, mostly as printed text. A table pairs an
// action with the text expected of it; runSteps performs the actions in order and shown turns each
// result into text. Steps of one table work on the same objects, and several read what the step
// before them wrote, so their order is part of the test. Writes, refusals and console paths are
// checked outside those tables, where a thrown error or the identity of an object matters. The
// play-state tests use the fixture's play, while the others make the sprites or the library they
// need.
Ref<runtime::DynArray> list(DynArray values) { return runtime::newArray(std::move(values)); }

// What a table expects of a value: an object by its class name, anything
// else as the runtime prints it.
std::string shown(const Dynamic& v) {
  // Only the class is compared, so a step expecting "objects.Coin" does not tell one coin from
  // another. Where identity matters, the tests compare the objects directly.
  if (v.kind() == Dynamic::Kind::Object) return v.asObject()->classInfo().name();
  return v.toString();
}

// Throws on an unknown name rather than handing back a null to dereference, so a misspelt class is
// reported by its name.
const runtime::ClassInfo& cls(const char* name) {
  const runtime::ClassInfo* c = runtime::findClass(name);
  if (!c) throw runtime::Error(std::string("no class ") + name);
  return *c;
}

// The action is stored as a function and not as a value, so it runs at its turn and sees the
// effects of earlier steps.
struct Step {
  const char* what;
  std::function<Dynamic()> act;
  std::string expected;
};

void runSteps(const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    // Adds the step's label to a failure, which otherwise would show only the two texts.
    SCOPED_TRACE(s.what);
    // Caught step by step, so that one raising action is recorded as a failure and the rest of the
    // table still runs.
    try {
      EXPECT_EQ(shown(s.act()), s.expected);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "raised " << e.what();
    }
  }
}

// ---------------------------------------------------------------- play state

class PlayByName : public PlayFixture {
 protected:
  // Reads the field anew at each call, so a step sees the state as it is at that moment.
  Dynamic get(const char* name) { return runtime::getField(play, name); }
  Dynamic call(const char* name, DynArray args = {}) { return runtime::callMethod(play, name, args); }
};

// The expected texts are the starting values of the state the fixture supplies. COLOR_PLAT prints
// as negative because its top byte is FF, which sets the sign bit of a 32-bit Int: 0xFF2F394A is
// -13682358.
TEST_F(PlayByName, FieldsOfEveryKindReadAsTheStateHoldsThem) {
  runSteps({
      {"an object", [&] { return get("_player"); }, "objects.Player"},
      {"the level", [&] { return get("_level"); }, "objects.TilesFG"},
      {"a display line", [&] { return get("_hudTries"); }, "vorn.text.VxText"},
      {"the second runner's text", [&] { return get("_altAttemptsText"); }, "vorn.text.VxText"},
      {"an emitter", [&] { return get("_playerEmitter"); }, "vorn.effects.particles.VxTypedEmitter"},
      {"a timer not yet made", [&] { return get("_saveTimer"); }, "null"},
      {"a list of lists of texts",
       [&] { return runtime::Dynamic(static_cast<int32_t>(get("_wickets").asArray()->size())); }, "16"},
      {"a wicket", [&] { return (*get("_wickets").asArray())[0]; }, "[attempts,5]"},
      {"a list of Ints", [&] { return get("_medalProgress"); }, "[0,0,0,0]"},
      {"a list of Floats", [&] { return get("_trophyStatus"); }, "[0,0,0,0,0,0,0,0]"},
      {"a list of texts", [&] { return get("_prestigedNames"); }, "[]"},
      {"a list of objects", [&] { return (*get("_trophyArray").asArray())[7]; }, "objects.Trophy"},
      {"a Bool", [&] { return get("_touchedLeft"); }, "false"},
      {"a Float", [&] { return get("_altFailVolume"); }, "0.001"},
      {"a constant through the instance", [&] { return get("MAX_MONEY"); }, "1048575"},
      {"a colour constant, as a 32-bit Int", [&] { return cls("states.PlayState").getStatic("COLOR_PLAT"); },
       "-13682358"},
      {"a list constant", [&] { return cls("states.PlayState").getStatic("END_TEXTS"); },
       "[$% %$ %,%$$ %%$, $%$%$ ,%%$ $$%]"},
      {"the level map",
       [&] {
         // LEVEL_ARRAY is reached as a static function, not a field, hence callStatic. Only its
         // length is compared.
         return Dynamic(static_cast<int32_t>(cls("states.PlayState").callStatic("LEVEL_ARRAY").asArray()->size()));
       },
       "2490"},
  });
}

TEST_F(PlayByName, WritesStoreWholeValuesAndRefuseOtherKindsUnchanged) {
  // An empty readBack marks a refusal, so this table cannot hold an accepted value that prints as
  // empty text.
  struct Write {
    const char* field;
    Dynamic value;
    std::string readBack;  // empty: refused
  };
  // The rows run in order on one state, and the accepted lists come before the refused ones for
  // the same fields. A Float written to an Int field is cut, not rounded: 7.9 becomes 7. An object
  // field takes null but not an object of another class, and a list is refused when its elements
  // have the wrong kind.
  const Write writes[] = {
      {"_touchedLeft", Dynamic(true), "true"},
      {"_altAttempts", Dynamic(7.9), "7"},
      {"_prestigedNames", Dynamic(list({Dynamic("Time"), Dynamic("Money")})), "[Time,Money]"},
      {"_medalProgress", Dynamic(list({Dynamic(1), Dynamic(2), Dynamic(3), Dynamic(4)})), "[1,2,3,4]"},
      {"_wickets", Dynamic(list({Dynamic(list({Dynamic("attempts"), Dynamic("9")}))})), "[[attempts,9]]"},
      {"_completionText", Dynamic(), "null"},
      {"_prestigedNames", Dynamic(list({Dynamic(1)})), ""},
      {"_medalProgress", Dynamic(list({Dynamic("one")})), ""},
      {"_wickets", Dynamic("attempts"), ""},
      {"_player", Dynamic(runtime::make<vorn::text::VxText>(0, 0, 10, "x")), ""},
      {"_touchedRight", Dynamic("yes"), ""},
  };
  for (const Write& w : writes) {
    SCOPED_TRACE(w.field);
    // Taken before the write, so that a refusal can be shown to leave the old value. For _player
    // this is its class name, which would change if the text object had been stored.
    const std::string before = shown(runtime::getField(play, w.field));
    if (w.readBack.empty()) {
      // Raising is not enough by itself; the read after it catches a setter that stores first and
      // complains later.
      EXPECT_THROW(runtime::setField(play, w.field, w.value), runtime::Error);
      EXPECT_EQ(shown(runtime::getField(play, w.field)), before);
    } else {
      runtime::setField(play, w.field, w.value);
      EXPECT_EQ(shown(runtime::getField(play, w.field)), w.readBack);
    }
  }
  // A list read is a copy: changing it leaves the state's list alone.
  get("_medalProgress").asArray()->at(0) = Dynamic(99);
  // The 1 comes from the accepted write of [1,2,3,4] above. It shows both that the 99 went into a
  // copy and that the refused list left nothing behind.
  EXPECT_EQ(play->_medalProgress[0], 1);
}

TEST_F(PlayByName, MethodsAreCalledWithTheirArgumentsAndTakenAsBoundFunctions) {
  // Fetched once and passed to the updateText steps, so that they work on one text object and each
  // depends on what the last one set.
  const Dynamic line = get("_hudTries");
  // An emitter of the test's own, so that the length read later comes from the one
  // generateParticles call.
  const auto emitter = runtime::make<states::PlayState::VxEmitter>(0, 0, 10);
  runSteps({
      {"updateText with a new text",
       [&] {
         return call("updateText", {line, Dynamic("Attempts: 9")});
       },
       "true"},
      {"updateText with the same text",
       [&] {
         // The text is already "Attempts: 9", so nothing changes and the result is false;
         // updateText reports whether it changed the text.
         return call("updateText", {line, Dynamic("Attempts: 9")});
       },
       "false"},
      {"updateText with an Int",
       [&] {
         // The Int is accepted where a text is expected and becomes "12", which differs from the
         // text before it, hence true.
         return call("updateText", {line, Dynamic(12)});
       },
       "true"},
      {"the text it set", [&] { return runtime::getField(line.asObject(), "text"); }, "12"},
      {"trimString keeps the end",
       [&] {
         // Keeps the last three characters: "$%$%%" loses its first two and leaves "$%%".
         return call("trimString", {Dynamic("$%$%%"), Dynamic(3)});
       },
       "$%%"},
      {"generateParticles adds quantity + 1",
       [&] {
         // The colour is above the largest 32-bit Int, so it is cast to the signed value with the
         // same bits. A quantity of 3 adds four particles.
         call("generateParticles", {Dynamic(emitter), Dynamic(static_cast<int32_t>(0xFFB7BFC4u)), Dynamic(3)});
         return Dynamic(emitter->length);
       },
       "4"},
      {"a method read by name is bound to its state",
       [&] { return get("decoder").asFunction()->call({Dynamic("$%%")}); }, "LRR"},
      {"an inherited method by name",
       [&] { return get("kill").kind() == Dynamic::Kind::Function ? Dynamic("function") : Dynamic(); }, "function"},
  });
  // A null emitter, with the other two arguments left out, must raise a runtime::Error.
  EXPECT_THROW(call("generateParticles", {Dynamic()}), runtime::Error);
}

TEST_F(PlayByName, TheConsoleResolvesPathsIntoTheState) {
  // The path is resolved up to its last name: "_player.x" yields the player object and leaves "x"
  // as the variable to read or write on it.
  auto at = ConsoleUtil::resolveObjectAndVariable("_player.x", Dynamic(play));
  ASSERT_TRUE(at);
  // Compares the objects themselves, since a class name would also match a different player.
  EXPECT_EQ(at->object.asObject(), play->_player);
  EXPECT_EQ(at->variableName, "x");
  EXPECT_EQ(runtime::getField(at->object.asObject(), at->variableName).asFloat(), play->_player->get_x());

  for (const char* path : {"_hudTries.text", "_hudParadiddle.text", "_altDistanceText.text"}) {
    SCOPED_TRACE(path);
    auto text = ConsoleUtil::resolveObjectAndVariable(path, Dynamic(play));
    ASSERT_TRUE(text);
    // Stops the test if the object is not a VxText, because the comparison below dereferences the
    // same cast.
    ASSERT_TRUE(text->object.as<vorn::text::VxText>());
    EXPECT_EQ(runtime::getField(text->object.asObject(), "text").asString(),
              text->object.as<vorn::text::VxText>()->get_text());
  }
  // An index in brackets works inside a path: [3] selects the fourth trophy, and "alive" is left
  // as the variable.
  auto trophy = ConsoleUtil::resolveObjectAndVariable("_trophyArray[3].alive", Dynamic(play));
  ASSERT_TRUE(trophy);
  EXPECT_EQ(trophy->object.asObject(), play->_trophyArray[3]);
}

// ---------------------------------------------------------------- sprites

class SpritesByName : public StartedGame {};

TEST_F(SpritesByName, OperationsAndFieldsOfTheGameSprites) {
  step();
  auto player = runtime::make<objects::Player>(0, 0);
  auto coin = runtime::make<objects::Coin>();
  auto torch = runtime::make<objects::Torch>(0, 0);
  auto owner = runtime::make<objects::Coin>();
  // The bar gets a coin of its own as parent, with "isJade" as the name of the value it follows.
  // The steps that change the other coin therefore leave the bar's parent alone.
  auto bar = runtime::make<objects::SimpleBar>(0, 0, 10, 1, 0xFFFFFFFFu, owner, "isJade", 0, 1);
  // Tells whether the torch's picture holds a pixel of exactly the first FIRE colour. It fetches
  // the pixels at each call, so the same function serves before and after blueFlames: true, then
  // false.
  auto fire = [&] {
    int32_t n = 0;
    auto pixels = torch->get_pixels();
    for (int32_t y = 0; y < pixels->get_height(); ++y)
      for (int32_t x = 0; x < pixels->get_width(); ++x) n += pixels->getPixel32(x, y) == objects::Torch::FIRE[0];
    return Dynamic(n > 0);
  };
  runSteps({
      {"Player.set_armorType", [&] { return runtime::callMethod(player, "set_armorType", {Dynamic(1)}); }, "1"},
      {"Player.armorType through its setter",
       [&] {
         runtime::setProperty(player, "armorType", Dynamic(2));
         // The step before left armorType at 1, so reading 2 shows that the property write took
         // effect.
         return runtime::getField(player, "armorType");
       },
       "2"},
      {"Player.walkSoundPlaying", [&] { return runtime::callMethod(player, "walkSoundPlaying"); }, "false"},
      {"Player.ARMOR_COLORS", [&] { return (*runtime::getField(player, "ARMOR_COLORS").asArray())[2]; },
       "[-1,-1318431,-3358014]"},
      {"Coin.setJade", [&] { return runtime::callMethod(coin, "setJade", {Dynamic(true)}); }, "true"},
      {"Coin.jadeOff",
       [&] {
         runtime::callMethod(coin, "jadeOff");
         // What jadeOff returns is ignored; the field is read instead. It was set by the setJade
         // step before, so false here is a real change.
         return runtime::getField(coin, "isJade");
       },
       "false"},
      {"Torch flames before", fire, "true"},
      {"Torch.blueFlames",
       [&] {
         runtime::callMethod(torch, "blueFlames");
         return fire();
       },
       "false"},
      {"SimpleBar._value", [&] { return runtime::getField(bar, "_value"); }, "isJade"},
      {"SimpleBar._parent", [&] { return runtime::getField(bar, "_parent"); }, "objects.Coin"},
      {"SimpleBar._parent let go",
       [&] {
         // An object field accepts null, which is how the bar lets go of its parent; the read
         // after it must give null and not the coin.
         runtime::setField(bar, "_parent", Dynamic());
         return runtime::getField(bar, "_parent");
       },
       "null"},
      {"TilesFG.SIZE", [&] { return cls("objects.TilesFG").getStatic("SIZE"); }, "8"},
  });
}

// ---------------------------------------------------------------- classes of statics

class StaticsByName : public StartedGame {};

TEST_F(StaticsByName, ClassesWithStaticMembersOnly) {
  step();
  // exists, list and type are members of an instance, unlike the statics in the rest of the table,
  // so they need an object.
  auto library = runtime::make<game::DefaultAssetLibrary>();
  // The parser steps fix the text formats. parseArray splits at "#", so "1#2#3" gives three
  // elements; parseMap takes "key => value" pairs parted by commas, and a key without an arrow,
  // such as b, gets null.
  runSteps({
      {"Reg.setTotalTries, then the field",
       [] {
         cls("Reg").callStatic("setTotalTries", {Dynamic(41)});
         return cls("Reg").getStatic("totalTries");
       },
       "41"},
      {"Reg.parseArray", [] { return cls("Reg").callStatic("parseArray", {Dynamic("1#2#3")}); }, "[1,2,3]"},
      {"Reg.parseMap", [] { return cls("Reg").callStatic("parseMap", {Dynamic("{a => 1, b}")}); },
       "{ a : 1, b : null }"},
      {"Reg.saveGame of no map", [] { return cls("Reg").callStatic("saveGame", {Dynamic("tries")}); }, "false"},
      {"Reg.MAX_PERCENTAGE", [] { return cls("Reg").getStatic("MAX_PERCENTAGE"); }, "255"},
      {"TmImage.frameOf", [] { return cls("control.TmImage").callStatic("frameOf", {Dynamic("coin")}); },
       "[5,0,30,8,0,0,32,8]"},
      {"TmImage.image",
       [] {
         auto bitmap =
             cls("control.TmImage").callStatic("image", {Dynamic("lock")}).as<platform::display::BitmapData>();
         // A result that is not a bitmap shows as -1 against the expected 8, instead of a null
         // being dereferenced.
         return Dynamic(bitmap ? bitmap->get_width() : -1);
       },
       "8"},
      {"TmSound.getSound", [] { return cls("control.TmSound").callStatic("getSound", {Dynamic("Coin")}); },
       "vorn.system.VxSound"},
      {"TmSound.setVolume",
       [] {
         // The volume comes back as 1.5, so a value above 1 is not cut down to 1.
         return cls("control.TmSound").callStatic("setVolume", {Dynamic("Coin"), Dynamic(1.5)});
       },
       "1.5"},
      {"TmInput.LEFT_KEYS", [] { return cls("control.TmInput").callStatic("LEFT_KEYS"); }, "[A,LEFT]"},
      {"ApplicationMain.windowFlags", [] { return cls("ApplicationMain").callStatic("windowFlags"); }, "156"},
      {"GameOverState.floatToTime",
       [] { return cls("states.GameOverState").callStatic("floatToTime", {Dynamic(3725.0)}); }, "01:02:05"},
      {"GameOverState.floatToTime without hours",
       [] {
         // 3,725 seconds are 1 hour, 2 minutes and 5 seconds. Without hours the hour is dropped,
         // not carried into the minutes: the result is 02:05, not 62:05.
         return cls("states.GameOverState").callStatic("floatToTime", {Dynamic(3725.0), Dynamic(false)});
       },
       "02:05"},
      {"MenuState.TORCH_POS", [] { return cls("states.MenuState").callStatic("TORCH_POS"); },
       "[[8,30],[8,76],[144,30],[144,76]]"},
      {"DefaultAssetLibrary.exists",
       [&] {
         // The library lists this file as SOUND in the type step below, yet it must also be found
         // when asked for as MUSIC.
         return runtime::callMethod(library, "exists", {Dynamic("assets/sounds/beep.ogg"), Dynamic("MUSIC")});
       },
       "true"},
      {"DefaultAssetLibrary.list", [&] { return runtime::callMethod(library, "list", {Dynamic("IMAGE")}); }, "[]"},
      {"DefaultAssetLibrary.type", [&] { return runtime::getField(library, "type"); },
       "{ assets/sounds/beep.ogg : SOUND, assets/sounds/vorn.ogg : SOUND }"},
  });
  // A read-only static and a name no class has.
  EXPECT_THROW(cls("control.TmSound").setStatic("volume", Dynamic(1.0)), runtime::Error);
  // An unknown member must raise an error and not quietly return null, or a misspelt name would
  // pass unnoticed.
  EXPECT_THROW(cls("Reg").callStatic("noSuchMember"), runtime::Error);
}

}  // namespace
