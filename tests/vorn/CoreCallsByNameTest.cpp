// The core classes' members called by name with and without the arguments
// their C++ signatures give defaults, made by name with their constructors'
// arguments, and the fields and accessor operations reached by name.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/display/BitmapData.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "support/ByName.h"
#include "support/EngineTest.h"
#include "vorn/VxBasic.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/VxObject.h"
#include "vorn/VxSprite.h"
#include "vorn/VxState.h"
#include "vorn/VxSubState.h"
#include "vorn/group/VxTypedGroup.h"
#include "vorn/tile/VxTile.h"
#include "vorn/tile/VxTileblock.h"

namespace {

using bynametest::classNamed;
using bynametest::madeByName;
using runtime::callMethod;
using runtime::Dynamic;
using runtime::getField;
using runtime::make;
using runtime::Ref;
using vorn::VxSprite;

class CoreCallsByNameTest : public EngineTest {};

// Turns every result into text, so that one table can compare numbers, booleans, colours and
// nulls.
std::string text(const Dynamic& v) { return v.toString(); }

// The 4 x 2 size matters to the setGraphicSize case, which relies on the 2 to 1 ratio.
Ref<VxSprite> sprite() {
  auto s = make<VxSprite>();
  s->makeGraphic(4, 2, 0xFF102030u);
  return s;
}

TEST_F(CoreCallsByNameTest, ArgumentsLeftOutTakeTheHeadersDefaults) {
  // `act` runs in the loop at the end and builds its own objects, so no case depends on another.
  // `call` only labels a failure.
  struct Case {
    const char* call;
    std::function<Dynamic()> act;
    std::string expected;
  };
  const Case cases[] = {
      // makeGraphic's fill defaults to opaque white.
      {"makeGraphic(3, 2)",
       [] {
         auto s = make<VxSprite>();
         callMethod(s, "makeGraphic", {3, 2});
         // Reads the far corner of the 3 x 2 picture, so the fill must have covered it all.
         // Colours are compared as signed 32-bit numbers: opaque white, 0xFFFFFFFF, becomes -1 on
         // both sides.
         return Dynamic(static_cast<int32_t>(s->get_pixels()->getPixel32(2, 1)));
       },
       text(Dynamic(static_cast<int32_t>(0xFFFFFFFFu)))},
      {"makeGraphic(3, 2, fill)",
       [] {
         auto s = make<VxSprite>();
         // The cast keeps the colour's bits in a signed number: 0xFF00FF00 is passed as -16711936.
         callMethod(s, "makeGraphic", {3, 2, static_cast<int32_t>(0xFF00FF00u)});
         return Dynamic(static_cast<int32_t>(s->get_pixels()->getPixel32(2, 1)));
       },
       text(Dynamic(static_cast<int32_t>(0xFF00FF00u)))},
      // setColorTransform's multipliers default to 1, its offsets to 0.
      {"setColorTransform(0.5)",
       [] {
         auto s = sprite();
         // Only the red multiplier is given. Green then shows the default of the other
         // multipliers, and the red offset that of the offsets.
         callMethod(s, "setColorTransform", {0.5});
         const auto record = getField(s, "colorTransform").asRecord();
         return Dynamic(text(record->get("redMultiplier")) + " " + text(record->get("greenMultiplier")) + " " +
                        text(record->get("redOffset")));
       },
       "0.5 1 0"},
      // setGraphicSize's height defaults to 0: keep the ratio.
      {"setGraphicSize(8)",
       [] {
         auto s = sprite();
         callMethod(s, "setGraphicSize", {8});
         // Going from width 4 to 8 scales x by 2; y must follow with 2, although no height was
         // given.
         return Dynamic(text(getField(s, "scale").as<vorn::math::VxPoint>()->y));
       },
       "2"},
      // VxObject: setPosition's y defaults to 0; a null pixelPerfectRender leaves it to the camera.
      {"object.setPosition(5)",
       [] {
         auto o = make<vorn::VxObject>(1, 2, 3, 4);
         // The object starts at y = 2, so a result of 0 shows that the default is really applied
         // and the old y not kept.
         callMethod(o, "setPosition", {5});
         return Dynamic(text(o->get_x()) + " " + text(o->get_y()));
       },
       "5 0"},
      {"object.pixelPerfectRender = null",
       [] {
         auto o = make<vorn::VxObject>();
         // Set to true first, so that the null read afterwards proves the value was cleared and
         // not simply never set.
         runtime::setProperty(o, "pixelPerfectRender", true);
         const std::string set = text(getField(o, "pixelPerfectRender"));
         runtime::setProperty(o, "pixelPerfectRender", Dynamic());
         return Dynamic(set + " " + text(getField(o, "pixelPerfectRender")));
       },
       "true null"},
      {"object.overlaps(other)",
       [] { return callMethod(make<vorn::VxObject>(0, 0, 4, 4), "overlaps", {Dynamic(make<vorn::VxObject>(2, 2, 4, 4))}); },
       "true"},
      // VxCamera: the effects' defaults are the header's.
      {"camera.flash()",
       [] {
         auto cam = make<vorn::VxCamera>(0, 0, 8, 8);
         // Called without any arguments; the colour and the duration are read back from the
         // camera's own fields, so no frame has to run.
         callMethod(cam, "flash");
         return Dynamic(text(getField(cam, "_fxFlashColor")) + " " + text(getField(cam, "_fxFlashDuration")));
       },
       text(Dynamic(static_cast<int32_t>(0xFFFFFFFFu))) + " 1"},
      {"camera.shake()",
       [] {
         auto cam = make<vorn::VxCamera>(0, 0, 8, 8);
         callMethod(cam, "shake");
         return Dynamic(text(getField(cam, "_fxShakeIntensity")) + " " + text(getField(cam, "_fxShakeDuration")));
       },
       "0.05 0.5"},
      {"camera.fade(c, 2)",
       [] {
         auto cam = make<vorn::VxCamera>(0, 0, 8, 8);
         // Colour and duration are given, and the fade-in flag left out must read false.
         callMethod(cam, "fade", {0x11223344, 2});
         return Dynamic(text(getField(cam, "_fxFadeDuration")) + " " + text(getField(cam, "_fxFadeIn")));
       },
       "2 false"},
      // A group's queries: getRandom's range defaults to the whole group.
      {"group.getRandom()",
       [] {
         auto g = make<vorn::group::VxTypedGroup<vorn::VxBasic>>();
         auto only = make<vorn::VxBasic>();
         // With a single member the random pick has only one possible outcome, so the test cannot
         // vary from run to run.
         g->add(only);
         return Dynamic(callMethod(g, "getRandom").as<vorn::VxBasic>() == only);
       },
       "true"},
      // Sub-states keep their own background colour.
      {"substate.set_bgColor(c) then get_bgColor()",
       [] {
         auto s = make<vorn::VxSubState>();
         // 0x11223344 is 287454020 in decimal, the text expected below. It fits a signed 32-bit
         // number, so it needs no cast.
         callMethod(s, "set_bgColor", {0x11223344});
         return callMethod(s, "get_bgColor");
       },
       "287454020"},
      {"substate.bgColor", [] { return getField(make<vorn::VxSubState>(0x10203040u), "bgColor"); }, "270544960"},
  };
  for (const Case& c : cases) EXPECT_EQ(text(c.act()), c.expected) << c.call;
}

TEST_F(CoreCallsByNameTest, CreatableClassesTakeTheirConstructorsArguments) {
  // Two of the constructor's arguments are given, and they must arrive in order as x and y.
  const auto made = madeByName<VxSprite>("vorn.VxSprite", {3, 4});
  ASSERT_TRUE(made);
  EXPECT_EQ(made->get_x(), 3);
  EXPECT_EQ(made->get_y(), 4);
  EXPECT_EQ(madeByName<vorn::VxState>("vorn.VxState", {5})->get_maxSize(), 5);
  // The same class is made with its colour and, on the next line, without it, when the colour
  // falls back to 0.
  EXPECT_EQ(madeByName<vorn::VxSubState>("vorn.VxSubState", {7})->get_bgColor(), 7u);
  EXPECT_EQ(madeByName<vorn::VxSubState>("vorn.VxSubState")->get_bgColor(), 0u);
  // An argument too many is an error; it is not silently dropped.
  EXPECT_THROW(classNamed("vorn.VxSubState").createInstance({7, 8}), runtime::Error);
  const auto camera = madeByName<vorn::VxCamera>("vorn.VxCamera", {1, 2, 30, 40});
  EXPECT_EQ(camera->get_width(), 30);
  EXPECT_EQ(camera->get_height(), 40);
  using Group = vorn::group::VxTypedGroup<vorn::VxBasic>;
  // Made through the template's own class object, not by a name looked up as for the others.
  const auto group = Dynamic(Group::staticClass().createInstance({3})).as<Group>();
  ASSERT_TRUE(group);
  EXPECT_EQ(group->get_maxSize(), 3);
  // The first argument may be null here. Index 3 and width 8 follow it, and what comes after them
  // is left to the defaults checked below.
  const auto tile = madeByName<vorn::tile::VxTile>("vorn.tile.VxTile", {nullptr, 3, 8});
  EXPECT_EQ(tile->index, 3);
  EXPECT_EQ(tile->get_width(), 8);
  EXPECT_TRUE(tile->get_visible());  // the header's defaults
  EXPECT_EQ(tile->allowCollisions, vorn::VxObject::ANY);
  EXPECT_EQ(madeByName<vorn::tile::VxTileblock>("vorn.tile.VxTileblock", {1, 2, 16, 8})->get_width(), 16);
  // Three of the four numbers are given: x, y and width. The height left out becomes 0.
  const auto object = madeByName<vorn::VxObject>("vorn.VxObject", {1, 2, 3});
  EXPECT_EQ(object->get_width(), 3);
  EXPECT_EQ(object->get_height(), 0);
  // An argument without a default cannot be left out: overlaps needs its other object, and the
  // static separate below needs two objects but gets one.
  EXPECT_THROW(callMethod(object, "overlaps", {}), runtime::Error);
  EXPECT_THROW(classNamed("vorn.VxObject").callStatic("separate", {Dynamic(object)}), runtime::Error);
}

TEST_F(CoreCallsByNameTest, TheCamerasAreReachedThroughTheirAccessorOperations) {
  auto basic = make<vorn::VxBasic>();
  auto first = make<vorn::VxCamera>(0, 0, 8, 8);
  auto second = make<vorn::VxCamera>(0, 0, 8, 8);
  callMethod(basic, "set_camera", {Dynamic(first)});
  EXPECT_EQ(callMethod(basic, "get_camera").as<vorn::VxCamera>(), first);
  // Setting a single camera leaves a list of exactly that one.
  EXPECT_EQ(callMethod(basic, "get_cameras").asArray()->size(), 1u);
  // The order is the point here: `second` leads the list, so the next line must read it as the
  // object's camera in place of `first`.
  callMethod(basic, "set_cameras", {Dynamic(runtime::newArray({Dynamic(second), Dynamic(first)}))});
  EXPECT_EQ(getField(basic, "camera").as<vorn::VxCamera>(), second);
  // An element written into the list read by name reaches the object's cameras.
  runtime::setElement(getField(basic, "cameras"), 1, Dynamic(second));
  // Slot 1 held `first` until the write above. Seeing `second` there shows that the list read by
  // name is the object's own and not a copy.
  EXPECT_EQ((*basic->get_cameras())[1], second);
  // A sprite is an engine object but no camera, so the type is checked and not just that some
  // object was given.
  EXPECT_THROW(callMethod(basic, "set_camera", {Dynamic(make<VxSprite>())}), runtime::Error);
}

TEST_F(CoreCallsByNameTest, TheSpritesScratchValuesAndFlipsAreFields) {
  auto s = sprite();
  EXPECT_EQ(getField(s, "_flashPointZero").asRecord()->get("x").asFloat(), 0);
  EXPECT_EQ(getField(s, "_matrix").asRecord()->get("a").asFloat(), 1);
  // A VxPoint is accepted here although the field reads back as a plain record with x and y.
  runtime::setField(s, "_flashPoint", Dynamic(make<vorn::math::VxPoint>(2, 3)));
  EXPECT_EQ(getField(s, "_flashPoint").asRecord()->get("y").asFloat(), 3);

  // The arguments are the facing, then the flip for x and for y. The flips are kept in a record
  // keyed by the facing's number written as text, so LEFT is found under "1" below.
  callMethod(s, "setFacingFlip", {vorn::VxObject::LEFT, true, false});
  const auto flips = getField(s, "_facingFlip").asRecord();
  ASSERT_TRUE(flips);
  EXPECT_TRUE(flips->get("1").asRecord()->get("x").asBool());
  EXPECT_FALSE(flips->get("1").asRecord()->get("y").asBool());
  // Written back by name, the flips steer set_facing.
  flips->get("1").asRecord()->set("y", true);
  // The y flip was false when set through the method; only this write can carry the edited record
  // back to the sprite for set_facing to use.
  runtime::setField(s, "_facingFlip", Dynamic(flips));
  callMethod(s, "set_facing", {vorn::VxObject::LEFT});
  // True follows only from the edited record, which shows that set_facing looks the flip up there.
  EXPECT_TRUE(s->get_flipY());
  // A number cannot stand in for the record of flips.
  EXPECT_THROW(runtime::setField(s, "_facingFlip", Dynamic(3)), runtime::Error);
}

TEST_F(CoreCallsByNameTest, AGroupsMembersAreReadOnlyByName) {
  auto g = make<vorn::group::VxTypedGroup<vorn::VxBasic>>();
  auto first = make<vorn::VxBasic>();
  callMethod(g, "add", {Dynamic(first)});
  // Unlike a basic object's cameras above, which can be changed through the list read by name,
  // this list does not lead back to the group.
  const Dynamic members = getField(g, "members");
  ASSERT_EQ(members.asArray()->size(), 1u);
  // Writing an element into the copy read by name is refused, not lost.
  EXPECT_THROW(runtime::setElement(members, 0, Dynamic(make<vorn::VxBasic>())), runtime::Error);
  // After the refused write the group itself must still hold its first member.
  EXPECT_EQ(g->members->at(0), first);
  // sort needs its comparator.
  EXPECT_THROW(callMethod(g, "sort", {}), runtime::Error);
  // The overlap needs two sprites, so a call with one fails just as the sort without its
  // comparator does.
  EXPECT_THROW(classNamed("vorn.VxG").callStatic("pixelPerfectOverlap", {Dynamic(make<VxSprite>())}), runtime::Error);
}

}  // namespace
